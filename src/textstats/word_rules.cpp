#include "textstats/word_rules.h"

namespace plenwick::textstats {

namespace {

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'\v' || c == U'\f' ||
         c == 0x00A0 || c == 0x2002 || c == 0x2003 || c == 0x3000;
}

bool IsBreak(char32_t c) { return c == U'\r' || c == U'\n' || c == U'\v' || c == U'\f'; }

}  // namespace

Statistics CountStatistics(std::u32string_view text) {
  Statistics s;
  bool inWord = false;
  for (char32_t c : text) {
    if (IsSpace(c)) {
      inWord = false;
      if (!IsBreak(c)) ++s.charactersWithSpaces;
      continue;
    }
    ++s.characters;
    ++s.charactersWithSpaces;
    if (!inWord) ++s.words;
    inWord = true;
  }
  return s;
}

std::u32string Utf8ToUtf32(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= utf8.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

}  // namespace plenwick::textstats
