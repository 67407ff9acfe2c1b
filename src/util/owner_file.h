#pragma once
// Word's owner files: while Word has a document open it keeps a small file beside it,
// "~$" followed by the document's name (its first characters cut for longer names), that
// holds the name of the user who opened it. Such a file is never a document, and its
// presence says the document must not be changed under that user.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenwick::util {

// True for a file name Word uses for owner files (and its other temporary files): "~$...".
bool IsOwnerFileName(std::string_view name);

// The names Word gives the owner file of a document named `documentName` (a file name,
// no folder). Word counts the characters before the extension: eight or more lose their
// first two characters, seven lose the first (some accounts say two: both are given), and
// shorter names are kept whole.
std::vector<std::string> OwnerFileNamesFor(std::string_view documentName);

// The user name an owner file holds, as UTF-8 without control characters; empty when the
// bytes hold none that can be read (a short, empty or garbled file). Word writes the name
// twice: its length in the first byte and the name in the system's 8-bit code page after
// it, then at offset 54 a 16-bit length and the name in UTF-16LE. The UTF-16 copy is
// preferred; the 8-bit one (read as Windows-1252) stands in when it cannot be used.
std::string OwnerUserName(std::string_view bytes);

struct OwnerFile {
  std::string path;  // UTF-8
  std::string user;  // empty when the file names nobody that can be read
};

// The owner file beside the document at `documentPath`, when one exists.
std::optional<OwnerFile> FindOwnerFile(const std::string& documentPath);

}  // namespace plenwick::util
