#pragma once
// What a file is, judged by its content and never by its extension, so that a document
// can be routed to the provider able to open it.

#include <string>
#include <string_view>

namespace plenwick::wordml {

enum class FileKind {
  OoxmlPackage,      // a zip package that may hold a word-processing document
  EncryptedPackage,  // a password-encrypted OOXML package in a compound file
  LegacyWord,        // a Word 97-2003 binary document
  Rtf,
  Odf,               // an OpenDocument package
  Other,
};

struct FileFormat {
  FileKind kind = FileKind::Other;
  // What the file is, in words fit for a message: "a WordPerfect document".
  std::string description;
};

// Looks at the leading bytes (and, for a compound file, its directory). Never throws.
FileFormat DetectFormat(std::string_view bytes);
// The same for a file, of which only the start and a compound file's directory are read;
// throws std::runtime_error when it cannot be read. The routing of documents to providers
// sniffs files with this too, so both agree on what a file is.
FileFormat DetectFileFormat(const std::string& path);

}  // namespace plenwick::wordml
