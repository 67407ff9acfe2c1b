#include "textstats/word_rules.h"

namespace plenwick::textstats {

namespace {

// Separates words and is counted among the characters with spaces.
bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

// Separates words and paragraphs or lines; not counted, except the line break with spaces.
bool IsMark(char32_t c) {
  return c == U'\r' || c == U'\n' || c == U'\v' || c == U'\f' || c == 0x0E || c == 0x07 ||
         c == 0x2028 || c == 0x2029;
}

bool EndsParagraph(char32_t c) { return c == U'\r' || c == U'\f' || c == 0x2029; }

// Punctuation of East Asian text: counted as a character, not as a word, and a word break.
bool IsFarEastPunctuation(char32_t c) {
  return (c >= 0x3001 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) ||
         (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
         (c >= 0xFF5B && c <= 0xFF65);
}

}  // namespace

bool IsFarEastWordCharacter(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) ||    // hiragana, katakana
         (c >= 0x3100 && c <= 0x312F) ||    // bopomofo
         (c >= 0x31F0 && c <= 0x31FF) ||    // katakana extensions
         (c >= 0x3400 && c <= 0x4DBF) ||    // CJK extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||    // CJK unified ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
         (c >= 0xFF66 && c <= 0xFF9F) ||    // half-width katakana
         (c >= 0x20000 && c <= 0x3FFFF);    // supplementary ideographs
}

Statistics CountStatistics(std::u32string_view text) {
  Statistics s;
  bool inWord = false;
  bool paragraphHasText = false;
  for (char32_t c : text) {
    if (c == 0x1F) continue;  // optional hyphen: invisible unless a line breaks there
    if (IsMark(c)) {
      inWord = false;
      if (c == U'\v') ++s.charactersWithSpaces;
      if (EndsParagraph(c)) {
        if (paragraphHasText) ++s.paragraphs;
        paragraphHasText = false;
      }
      continue;
    }
    if (IsSpace(c)) {
      inWord = false;
      ++s.charactersWithSpaces;
      continue;
    }
    ++s.characters;
    ++s.charactersWithSpaces;
    paragraphHasText = true;
    if (IsFarEastWordCharacter(c)) {
      ++s.farEastCharacters;
      ++s.words;
      inWord = false;
      continue;
    }
    if (IsFarEastPunctuation(c)) {
      ++s.farEastCharacters;
      inWord = false;
      continue;
    }
    if (!inWord) ++s.words;
    inWord = true;
  }
  if (paragraphHasText) ++s.paragraphs;
  return s;
}

}  // namespace plenwick::textstats
