#include "office/content_inventory.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>

#include "wordml/crypto/compound_file.h"

namespace plenwick::office {

namespace {

void AddCompoundFile(const std::string& path, ContentInventory& out) {
  try {
    const auto file = wordml::crypto::CompoundFileReader::OpenFile(path);
    // Each embedded object is a storage of its own in the object pool.
    if (const std::optional<int> objects = file.StorageEntryCount("ObjectPool")) {
      out["embedded object"] = *objects;
    }
    if (file.StorageEntryCount("Macros").value_or(0) > 0) out["macro project"] = 1;
  } catch (const std::exception&) {
    // A file that cannot be read holds nothing that could be counted.
  }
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
