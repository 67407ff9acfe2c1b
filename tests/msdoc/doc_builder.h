#pragma once
// Builds small Word 97-2003 files for tests: a FIB, one or two pieces of text, the
// footnote and endnote tables, in a compound file. Parts can be broken on purpose.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plenwick::testing {

struct DocContent {
  std::u16string main;                        // the main story, marks included
  std::vector<std::u16string> footnotes;      // each note's text, ending in '\r'
  std::vector<std::u16string> endnotes;
  // 0: one UTF-16 piece; otherwise the text is split there into a UTF-16 piece and an
  // 8-bit one.
  std::uint32_t splitAt = 0;
  // Called with the WordDocument and table streams before they are stored.
  std::function<void(std::string& wordDocument, std::string& table)> damage;
  std::size_t wordDocumentMinSize = 0;  // padding, to move the stream out of the mini stream
};

// The bytes of the .doc file.
std::string BuildDoc(const DocContent& content);

// Offsets in the WordDocument stream the tests break.
constexpr std::size_t kFibFlagsOffset = 0x0A;
constexpr std::size_t kFibRgLwOffset = 64;  // with csw 14
constexpr std::size_t kFibRgFcLcbOffset = 154;
constexpr std::size_t kTextOffset = 1024;

void PutLe16(std::string& s, std::size_t at, std::uint16_t v);
void PutLe32(std::string& s, std::size_t at, std::uint32_t v);

}  // namespace plenwick::testing
