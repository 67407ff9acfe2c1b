#include "office/document_kind.h"

#include <zip.h>

#include <exception>
#include <optional>

#include "wordml/crypto/compound_file.h"
#include "wordml/package/file_format.h"

namespace plenwick::office {

using wordml::crypto::CompoundFileReader;

namespace {

constexpr char kOdfTextMime[] = "application/vnd.oasis.opendocument.text";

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

bool IsOpenDocumentText(const std::string& path) {
  return ReadZipEntry(path, "mimetype", 256) == std::optional<std::string>(kOdfTextMime);
}

}  // namespace

DocumentKind SniffDocumentKind(const std::string& path) {
  try {
    switch (wordml::DetectFileFormat(path).kind) {
      case wordml::FileKind::Rtf: return DocumentKind::Rtf;
      case wordml::FileKind::LegacyWord: return DocumentKind::Word97;
      case wordml::FileKind::OoxmlPackage:
      case wordml::FileKind::Odf:
        // Only an OpenDocument text whose media type says so exactly (not a template).
        return IsOpenDocumentText(path) ? DocumentKind::OpenDocumentText : DocumentKind::Other;
      case wordml::FileKind::EncryptedPackage:
      case wordml::FileKind::Other: break;
    }
  } catch (const std::exception&) {
    // A file that cannot be read is left to the built-in engine, which says why.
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
    try {
      const auto fib = CompoundFileReader::OpenFile(path).ReadStreamStart("WordDocument", 12);
      return fib && fib->size() >= 12 && ((*fib)[11] & 0x01) != 0;
    } catch (const std::exception&) {
      return false;
    }
  }
  if (kind == DocumentKind::OpenDocumentText) {
    const auto manifest = ReadZipEntry(path, "META-INF/manifest.xml", 4 << 20);
    return manifest && manifest->find("encryption-data") != std::string::npos;
  }
  return false;
}

}  // namespace plenwick::office
