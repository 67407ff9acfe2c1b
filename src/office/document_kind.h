#pragma once
// What a document file holds, told from its bytes (never from its name): the kinds the
// LibreOffice provider handles, and everything else.

#include <string>

namespace plenwick::office {

enum class DocumentKind {
  Other,             // anything else: left to the built-in engine
  Word97,            // OLE2 compound file with a WordDocument stream
  Rtf,               // starts with "{\rtf"
  OpenDocumentText,  // zip whose mimetype is application/vnd.oasis.opendocument.text
};

// Never throws: a file that cannot be read or is damaged is Other.
DocumentKind SniffDocumentKind(const std::string& path);

// "Word 97-2003", "RTF", "OpenDocument text"; empty for Other.
std::string DocumentKindName(DocumentKind kind);

}  // namespace plenwick::office

namespace plenwick::office {

// True when the file of that kind carries an open password (an encrypted Word 97-2003 or
// OpenDocument file). Never throws.
bool IsPasswordProtected(const std::string& path, DocumentKind kind);

}  // namespace plenwick::office
