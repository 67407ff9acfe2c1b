#pragma once
// Word's counting rules for the words and characters of a story's text, shared by every
// provider so that counts agree whichever engine opened the document.

#include <cstdint>
#include <string>
#include <string_view>

namespace plenwick::textstats {

struct Statistics {
  int32_t words = 0;
  int32_t characters = 0;            // without spaces
  int32_t charactersWithSpaces = 0;
  int32_t paragraphs = 0;            // paragraphs holding at least one character
  int32_t farEastCharacters = 0;
};

// Counts the text of one story as Word sees it: '\r' ends a paragraph, '\t' is a tab,
// '\v' a line break, '\f' a page or section break, 0x0E a column break, 0x1E a
// non-breaking hyphen, 0x1F an optional hyphen; other characters are the story's own.
//
// Words are runs of characters between white space; each East Asian character (ideograph,
// kana) is a word of its own. Characters leave out white space, marks and breaks;
// characters with spaces add spaces, tabs and line breaks. An optional hyphen is
// invisible and counts as nothing.
Statistics CountStatistics(std::u32string_view text);

// True for characters Word counts one word each (ideographs, kana, bopomofo).
bool IsFarEastWordCharacter(char32_t c);

}  // namespace plenwick::textstats
