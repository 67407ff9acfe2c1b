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
};

// Counts the text of one story as Word sees it: '\r' ends a paragraph, '\t' is a tab,
// '\v' a line break, '\f' a page break; other characters are the story's own.
Statistics CountStatistics(std::u32string_view text);

std::u32string Utf8ToUtf32(std::string_view utf8);

}  // namespace plenwick::textstats
