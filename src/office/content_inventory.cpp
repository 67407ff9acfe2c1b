#include "office/content_inventory.h"

#include <gsf/gsf.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <sstream>

namespace plenwick::office {

namespace {

void EnsureGsf() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

// The child storage or stream of that name (names compare without regard to case).
GsfInput* ChildNamed(GsfInfile* storage, const char* wanted) {
  const int count = gsf_infile_num_children(storage);
  for (int i = 0; i < count; ++i) {
    const char* name = gsf_infile_name_by_index(storage, i);
    if (name && g_ascii_strcasecmp(name, wanted) == 0) return gsf_infile_child_by_index(storage, i);
  }
  return nullptr;
}

int ChildCount(GsfInput* entry) {
  if (!entry || !GSF_IS_INFILE(entry)) return 0;
  return std::max(0, gsf_infile_num_children(GSF_INFILE(entry)));
}

void AddCompoundFile(const std::string& path, ContentInventory& out) {
  EnsureGsf();
  GError* error = nullptr;
  GsfInput* input = gsf_input_stdio_new(path.c_str(), &error);
  if (!input) {
    if (error) g_error_free(error);
    return;
  }
  if (GsfInfile* root = gsf_infile_msole_new(input, &error)) {
    // Each embedded object is a storage of its own in the object pool.
    if (GsfInput* pool = ChildNamed(root, "ObjectPool")) {
      out["embedded object"] = ChildCount(pool);
      g_object_unref(pool);
    }
    if (GsfInput* macros = ChildNamed(root, "Macros")) {
      if (ChildCount(macros) > 0) out["macro project"] = 1;
      g_object_unref(macros);
    }
    g_object_unref(root);
  }
  if (error) g_error_free(error);
  g_object_unref(input);
}

void AddPackage(const std::string& path, ContentInventory& out) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive) return;
  int objects = 0, pictures = 0, macros = 0;
  const zip_int64_t entries = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
    if (!name) continue;
    const std::string entry = name;
    // "Object 1/content.xml" (a formula, a chart) or "Object 1" (a foreign object's bytes).
    if (entry.rfind("Object ", 0) == 0 &&
        (entry.find('/') == std::string::npos || entry.substr(entry.find('/')) == "/content.xml")) {
      ++objects;
    } else if (entry.rfind("Pictures/", 0) == 0 && entry.size() > 9) {
      ++pictures;
    } else if (entry.rfind("Basic/", 0) == 0 && entry.find("script-lb.xml") != std::string::npos) {
      ++macros;
    }
  }
  zip_discard(archive);
  out["embedded object"] = objects;
  out["picture"] = pictures;
  if (macros > 0) out["macro project"] = 1;
}

// Control words that start an object or a picture; a following letter would make it a
// longer word ("\objectx", "\pictscale...").
int CountControlWord(const std::string& text, const std::string& word) {
  int count = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const size_t end = at + word.size();
    if (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) continue;
    if (at > 0 && text[at - 1] == '\\') continue;  // an escaped backslash, not a control word
    ++count;
  }
  return count;
}

void AddRtf(const std::string& path, ContentInventory& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  out["embedded object"] = CountControlWord(text, "\\object");
}

}  // namespace

ContentInventory FileInventory(const std::string& path, DocumentKind kind) {
  ContentInventory out;
  switch (kind) {
    case DocumentKind::Word97: AddCompoundFile(path, out); break;
    case DocumentKind::OpenDocumentText: AddPackage(path, out); break;
    case DocumentKind::Rtf: AddRtf(path, out); break;
    case DocumentKind::Other: break;
  }
  return out;
}

std::string LostContent(
    const std::vector<std::pair<ContentInventory, ContentInventory>>& beforeAndAfter) {
  std::map<std::string, int> lost;
  for (const auto& [before, after] : beforeAndAfter) {
    for (const auto& [what, had] : before) {
      const auto it = after.find(what);
      const int kept = it == after.end() ? 0 : it->second;
      if (kept < had) lost[what] = std::max(lost[what], had - kept);
    }
  }
  std::string text;
  for (const auto& [what, count] : lost) {
    if (!text.empty()) text += ", ";
    text += std::to_string(count) + " " + what + (count == 1 ? "" : "s");
  }
  return text;
}

}  // namespace plenwick::office
