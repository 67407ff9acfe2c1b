#include "rtf_reader.h"

#include <cctype>
#include <cstdlib>

#include "util/utf8.h"

namespace plenwick::testing {

namespace {

struct State {
  int skipGroupDepth = 0;  // > 0 inside a destination that shows no text
  bool inFontTable = false;
  int uc = 1;
};

}  // namespace

RtfContent ReadRtf(const std::string& rtf) {
  RtfContent content;
  content.wellFormed = rtf.rfind("{\\rtf1", 0) == 0;
  std::vector<State> stack{State{}};
  std::string paragraph, fontName;
  char16_t highSurrogate = 0;
  int pendingSkip = 0;
  size_t i = 0;
  const auto text = [&](char32_t cp) {
    State& s = stack.back();
    if (pendingSkip > 0) {
      --pendingSkip;
      return;
    }
    if (s.inFontTable) {
      if (cp != ';') util::AppendUtf8(fontName, cp);
      else {
        content.fonts.push_back(fontName);
        fontName.clear();
      }
      return;
    }
    if (s.skipGroupDepth == 0) util::AppendUtf8(paragraph, cp);
  };
  while (i < rtf.size()) {
    const char c = rtf[i];
    if (c == '{') {
      stack.push_back(stack.back());
      ++i;
    } else if (c == '}') {
      if (stack.size() <= 1) content.wellFormed = false;
      else stack.pop_back();
      ++i;
    } else if (c == '\r' || c == '\n') {
      ++i;
    } else if (c == '\\') {
      ++i;
      if (i >= rtf.size()) break;
      const char n = rtf[i];
      if (n == '\\' || n == '{' || n == '}') {
        text(static_cast<unsigned char>(n));
        ++i;
      } else if (n == '\'') {
        text(static_cast<char32_t>(std::strtol(rtf.substr(i + 1, 2).c_str(), nullptr, 16)));
        i += 3;
      } else if (n == '*') {
        stack.back().skipGroupDepth = 1;
        ++i;
      } else if (std::isalpha(static_cast<unsigned char>(n))) {
        std::string word;
        while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) word += rtf[i++];
        std::string number;
        if (i < rtf.size() && (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i])))) {
          number += rtf[i++];
          while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i]))) number += rtf[i++];
        }
        if (i < rtf.size() && rtf[i] == ' ') ++i;
        const int value = number.empty() ? 0 : std::atoi(number.c_str());
        if (word == "par" || word == "line") {
          content.paragraphs.push_back(paragraph);
          paragraph.clear();
        } else if (word == "tab") {
          text('\t');
        } else if (word == "fonttbl") {
          stack.back().inFontTable = true;
        } else if (word == "colortbl" || word == "stylesheet" || word == "info") {
          stack.back().skipGroupDepth = 1;
        } else if (word == "uc") {
          stack.back().uc = value;
        } else if (word == "u") {
          const char16_t unit = static_cast<char16_t>(value);
          if (unit >= 0xD800 && unit < 0xDC00) {
            highSurrogate = unit;
          } else if (unit >= 0xDC00 && unit < 0xE000 && highSurrogate) {
            text(0x10000 + ((highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
            highSurrogate = 0;
          } else {
            text(unit);
          }
          pendingSkip = stack.back().uc;
        }
      } else {
        ++i;  // other control symbols
      }
    } else {
      text(static_cast<unsigned char>(c));
      ++i;
    }
  }
  if (stack.size() != 1) content.wellFormed = false;
  if (!paragraph.empty() || !content.paragraphs.empty()) content.paragraphs.push_back(paragraph);
  return content;
}

}  // namespace plenwick::testing
