#include "office/document_kind.h"

#include <gsf/gsf.h>
#include <zip.h>

#include <cstring>
#include <fstream>
#include <algorithm>
#include <mutex>
#include <optional>

namespace plenwick::office {

namespace {

constexpr char kOle2Signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr char kOdfTextMime[] = "application/vnd.oasis.opendocument.text";

// The first `size` bytes of the compound file's WordDocument stream; empty when the file
// has no such stream. `found` says whether it has one.
std::string ReadWordDocumentStream(const std::string& path, size_t size, bool& found) {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
  found = false;
  std::string bytes;
  GError* error = nullptr;
  GsfInput* input = gsf_input_stdio_new(path.c_str(), &error);
  if (!input) {
    if (error) g_error_free(error);
    return bytes;
  }
  GsfInfile* infile = gsf_infile_msole_new(input, &error);
  if (infile) {
    // Names in a compound file compare without regard to case.
    GsfInput* stream = nullptr;
    const int children = gsf_infile_num_children(infile);
    for (int i = 0; i < children && !stream; ++i) {
      const char* name = gsf_infile_name_by_index(infile, i);
      if (name && g_ascii_strcasecmp(name, "WordDocument") == 0) {
        stream = gsf_infile_child_by_index(infile, i);
      }
    }
    if (stream) {
      found = true;
      const size_t n = std::min<size_t>(size, static_cast<size_t>(gsf_input_size(stream)));
      bytes.resize(n);
      if (n > 0 && !gsf_input_read(stream, n, reinterpret_cast<guint8*>(bytes.data()))) {
        bytes.clear();
      }
      g_object_unref(stream);
    }
    g_object_unref(infile);
  }
  if (error) g_error_free(error);
  g_object_unref(input);
  return bytes;
}

// The entry `name` of a zip file, at most `limit` bytes; nullopt when it cannot be read.
std::optional<std::string> ReadZipEntry(const std::string& path, const char* name,
                                        size_t limit) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive) return std::nullopt;
  std::optional<std::string> result;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(archive, name, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
      stat.size <= limit) {
    if (zip_file_t* file = zip_fopen(archive, name, 0)) {
      std::string bytes(static_cast<size_t>(stat.size), '\0');
      if (zip_fread(file, bytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size)) {
        result = std::move(bytes);
      }
      zip_fclose(file);
    }
  }
  zip_discard(archive);
  return result;
}

// Whether the compound file holds the two streams of a password-encrypted package. Such a
// file is an encrypted .docx whatever else it holds (some writers add a stub WordDocument
// stream that only says the document is encrypted).
bool IsEncryptedPackage(const std::string& path) {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
  GError* error = nullptr;
  GsfInput* input = gsf_input_stdio_new(path.c_str(), &error);
  if (!input) {
    if (error) g_error_free(error);
    return false;
  }
  bool info = false, package = false;
  if (GsfInfile* infile = gsf_infile_msole_new(input, &error)) {
    const int children = gsf_infile_num_children(infile);
    for (int i = 0; i < children; ++i) {
      const char* name = gsf_infile_name_by_index(infile, i);
      if (!name) continue;
      info = info || g_ascii_strcasecmp(name, "EncryptionInfo") == 0;
      package = package || g_ascii_strcasecmp(name, "EncryptedPackage") == 0;
    }
    g_object_unref(infile);
  }
  if (error) g_error_free(error);
  g_object_unref(input);
  return info && package;
}

bool HasWordDocumentStream(const std::string& path) {
  bool found = false;
  ReadWordDocumentStream(path, 0, found);
  return found;
}

bool IsOpenDocumentText(const std::string& path) {
  return ReadZipEntry(path, "mimetype", 256) == std::optional<std::string>(kOdfTextMime);
}

}  // namespace

DocumentKind SniffDocumentKind(const std::string& path) {
  char head[8] = {};
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return DocumentKind::Other;
    in.read(head, sizeof head);
    if (in.gcount() < 5) return DocumentKind::Other;
  }
  if (std::memcmp(head, "{\\rtf", 5) == 0) return DocumentKind::Rtf;
  if (std::memcmp(head, kOle2Signature, 8) == 0) {
    if (IsEncryptedPackage(path)) return DocumentKind::Other;
    return HasWordDocumentStream(path) ? DocumentKind::Word97 : DocumentKind::Other;
  }
  if (std::memcmp(head, "PK\x03\x04", 4) == 0) {
    return IsOpenDocumentText(path) ? DocumentKind::OpenDocumentText : DocumentKind::Other;
  }
  return DocumentKind::Other;
}

std::string DocumentKindName(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Word97: return "Word 97-2003";
    case DocumentKind::Rtf: return "RTF";
    case DocumentKind::OpenDocumentText: return "OpenDocument text";
    case DocumentKind::Other: break;
  }
  return "";
}

bool IsPasswordProtected(const std::string& path, DocumentKind kind) {
  if (kind == DocumentKind::Word97) {
    // FibBase: the flags word at offset 10 has fEncrypted as its bit 8.
    bool found = false;
    const std::string fib = ReadWordDocumentStream(path, 12, found);
    return fib.size() >= 12 && (static_cast<unsigned char>(fib[11]) & 0x01) != 0;
  }
  if (kind == DocumentKind::OpenDocumentText) {
    const auto manifest = ReadZipEntry(path, "META-INF/manifest.xml", 4 << 20);
    return manifest && manifest->find("encryption-data") != std::string::npos;
  }
  return false;
}

}  // namespace plenwick::office
