#include "wordml/package/file_format.h"

#include <algorithm>
#include <stdexcept>

#include "wordml/crypto/compound_file.h"
#include "wordml/crypto/encrypted_package.h"
#include "wordml/package/file_bytes.h"

namespace plenwick::wordml {

namespace {

// Apart from a compound file's directory, all that tells a format apart lies in its start.
constexpr size_t kHeadSize = 4096;

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

bool Contains(std::string_view bytes, std::string_view needle) {
  return bytes.find(needle) != std::string_view::npos;
}

FileFormat DetectZip(std::string_view bytes) {
  // An OpenDocument package stores "mimetype" first and uncompressed, so its media type
  // sits right after the first local header.
  constexpr size_t kNameOffset = 30;
  if (bytes.size() > kNameOffset + 8 && bytes.substr(kNameOffset, 8) == "mimetype") {
    const std::string_view rest = bytes.substr(kNameOffset + 8, 80);
    if (StartsWith(rest, "application/vnd.oasis.opendocument.text")) {
      return {FileKind::Odf, "an OpenDocument text document"};
    }
    if (StartsWith(rest, "application/vnd.oasis.opendocument")) {
      return {FileKind::Odf, "an OpenDocument file that is not a text document"};
    }
  }
  return {FileKind::OoxmlPackage, "a zip package"};
}

FileFormat DescribeCompound(crypto::CompoundKind kind) {
  switch (kind) {
    case crypto::CompoundKind::EncryptedPackage:
      return {FileKind::EncryptedPackage, "a password-encrypted Word document"};
    case crypto::CompoundKind::LegacyWordDocument:
      return {FileKind::LegacyWord, "a Word 97-2003 document"};
    case crypto::CompoundKind::NotCompound:
    case crypto::CompoundKind::Other: break;
  }
  return {FileKind::Other, "a compound (OLE2) file of a kind the built-in engine cannot open"};
}

FileFormat DetectXml(std::string_view head) {
  if (Contains(head, "schemas.microsoft.com/office/word/2003/wordml")) {
    return {FileKind::Other, "a Word 2003 XML document"};
  }
  if (Contains(head, "<pkg:package")) return {FileKind::Other, "a flat Word XML document"};
  if (Contains(head, "<office:document")) {
    return {FileKind::Other, "a flat OpenDocument XML file"};
  }
  if (Contains(head, "<html") || Contains(head, "<HTML")) return {FileKind::Other, "a web page"};
  return {FileKind::Other, "an XML file that is not a Word document"};
}

bool LooksLikeText(std::string_view head) {
  return std::all_of(head.begin(), head.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x20 || b == '\t' || b == '\r' || b == '\n' || b == '\f';
  });
}

}  // namespace

FileFormat DetectFormat(std::string_view bytes) {
  if (bytes.empty()) return {FileKind::Other, "an empty file"};
  if (StartsWith(bytes, "PK\x03\x04") || StartsWith(bytes, std::string_view("PK\x05\x06", 4))) {
    return DetectZip(bytes);
  }
  if (crypto::HasCompoundSignature(bytes)) {
    return DescribeCompound(crypto::ClassifyCompoundFile(bytes));
  }
  if (StartsWith(bytes, "{\\rtf")) return {FileKind::Rtf, "a Rich Text Format document"};
  if (StartsWith(bytes, "\xFFWPC")) return {FileKind::Other, "a WordPerfect document"};
  if (StartsWith(bytes, std::string_view("\x31\xBE\x00\x00", 4)) ||
      StartsWith(bytes, std::string_view("\x32\xBE\x00\x00", 4))) {
    return {FileKind::Other, "a Word for DOS or Word for Windows 1.x document"};
  }
  if (StartsWith(bytes, "\xDB\xA5")) return {FileKind::Other, "a Word for Windows 2.0 document"};
  if (StartsWith(bytes, "%PDF")) return {FileKind::Other, "a PDF document"};
  std::string_view head = bytes.substr(0, kHeadSize);
  if (StartsWith(head, "\xEF\xBB\xBF")) head.remove_prefix(3);
  if (StartsWith(head, "<?xml") || StartsWith(head, "<")) return DetectXml(head);
  if (LooksLikeText(bytes.substr(0, 512))) return {FileKind::Other, "a plain text file"};
  return {FileKind::Other, "a file of unknown format"};
}

FileFormat DetectFileFormat(const std::string& path) {
  const std::string head = ReadFileStart(path, kHeadSize);
  // The compound-file directory may lie anywhere in the file: libgsf reads what it needs.
  if (crypto::HasCompoundSignature(head)) {
    return DescribeCompound(crypto::ClassifyCompoundFileAt(path));
  }
  return DetectFormat(head);
}

}  // namespace plenwick::wordml
