#include "wordml/model/find_pattern.h"

#include "util/code_pages.h"
#include "wordml/model/letter_case.h"
#include "wordml/model/story.h"

namespace plenwick::wordml {

namespace {

bool IsFindSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x3000; }

bool IsWordChar(char32_t c) { return IsLetter(c) || IsDigit(c) || c == U'_' || c == U'\''; }

// Ideographs and kana are written without spaces between words: each counts on its own,
// so a match among them is whole at any character.
bool IsUnspacedScript(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Whole words only: a match is whole when the characters on either side of it are not
// word characters, whatever the match itself begins or ends with.
bool JoinsWord(char32_t c) { return IsWordChar(c) && !IsUnspacedScript(c); }

// Reads the digits of a numeric code starting at `i`; returns the value and advances.
long Number(std::u32string_view s, size_t& i, size_t maxDigits) {
  long v = 0;
  size_t n = 0;
  while (i < s.size() && n < maxDigits && IsDigit(s[i])) {
    v = v * 10 + static_cast<long>(s[i] - U'0');
    ++i;
    ++n;
  }
  return n == 0 ? -1 : v;
}

char32_t CodeChar(long value, bool ansi) {
  if (value <= 0 || value > 255) return 0;
  if (value < 128) return static_cast<char32_t>(value);
  return ansi ? util::kAnsiUpperHalf[value - 128] : util::kOemUpperHalf[value - 128];
}

// A numeric code (after the caret): ^nnn, ^0nnn, ^unnnn. Returns 0 when there is none.
char32_t NumericCode(std::u32string_view s, size_t& i) {
  if (s[i] == U'u') {
    size_t j = i + 1;
    const long v = Number(s, j, 7);
    if (v <= 0 || v > 0x10FFFF) return 0;
    i = j;
    return static_cast<char32_t>(v);
  }
  if (!IsDigit(s[i])) return 0;
  const bool ansi = s[i] == U'0';
  size_t j = i;
  const long v = Number(s, j, ansi ? 4 : 3);
  const char32_t c = CodeChar(v, ansi);
  if (c) i = j;
  return c;
}

// Codes that name one character in both boxes.
char32_t CharacterCode(char32_t code) {
  switch (code) {
    case U'p': return kParagraphMark;
    case U't': return U'\t';
    case U'l': return kLineBreak;
    case U'm': return kPageBreak;
    case U'n': return kColumnBreak;
    case U's': return 0xA0;
    case U'~': return kNonBreakingHyphen;
    case U'-': return kOptionalHyphen;
    case U'^': return U'^';
    case U'+': return 0x2014;
    case U'=': return 0x2013;
    default: return 0;
  }
}

std::string Quote(char32_t code) { return "^" + Utf32To8(std::u32string(1, code)); }

// Characters a replacement may carry: the story's marks have elements of their own;
// other control characters, lone surrogates and non-characters cannot be stored in XML.
bool Storable(char32_t c) {
  if (c < 0x20) {
    return c == U'\t' || c == U'\n' || c == kLineBreak || c == kPageBreak || c == kParagraphMark ||
           c == kColumnBreak || c == kNonBreakingHyphen || c == kOptionalHyphen;
  }
  return !(c >= 0xD800 && c <= 0xDFFF) && c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

}  // namespace

FindPattern::FindPattern(std::string_view findText) {
  const std::u32string s = Utf8To32(findText);
  // Word's own limit; it also bounds the work of a match attempt.
  if (s.size() > kMaxFindLength) throw PatternError("The Find What text is too long (at most 255 characters)");
  for (size_t i = 0; i < s.size();) {
    if (s[i] != U'^') {
      items_.push_back({PatternItem::Literal, s[i++]});
      continue;
    }
    if (++i >= s.size()) throw PatternError("The Find What text ends with a lone ^");
    const char32_t code = s[i];
    if (const char32_t c = NumericCode(s, i)) {
      // ^13 is the paragraph mark as Word stores it.
      items_.push_back({PatternItem::Literal, c});
      continue;
    }
    ++i;
    if (const char32_t c = CharacterCode(code)) {
      items_.push_back({PatternItem::Literal, c});
      continue;
    }
    switch (code) {
      case U'?': items_.push_back({PatternItem::AnyChar}); break;
      case U'#': items_.push_back({PatternItem::AnyDigit}); break;
      case U'$': items_.push_back({PatternItem::AnyLetter}); break;
      case U'w': items_.push_back({PatternItem::WhiteSpace}); break;
      case U'&':
      case U'c':
        throw PatternError("The code " + Quote(code) + " is valid only in the Replace With text");
      default:
        throw PatternError("The Find What text uses " + Quote(code) +
                           ", which the built-in engine does not support");
    }
  }
}

size_t FindPattern::MatchAt(std::u32string_view text, size_t start,
                            const FindOptions& options) const {
  size_t j = start;
  for (const PatternItem& item : items_) {
    if (j >= text.size()) return std::u32string_view::npos;
    const char32_t c = text[j];
    switch (item.kind) {
      case PatternItem::Literal:
        if (c != item.ch && (options.matchCase || ToLower(c) != ToLower(item.ch))) {
          return std::u32string_view::npos;
        }
        ++j;
        break;
      case PatternItem::AnyChar:
        if (c == kParagraphMark) return std::u32string_view::npos;
        ++j;
        break;
      case PatternItem::AnyDigit:
        if (!IsDigit(c)) return std::u32string_view::npos;
        ++j;
        break;
      case PatternItem::AnyLetter:
        if (!IsLetter(c)) return std::u32string_view::npos;
        ++j;
        break;
      case PatternItem::WhiteSpace:
        if (!IsFindSpace(c)) return std::u32string_view::npos;
        while (j < text.size() && IsFindSpace(text[j])) ++j;
        break;
    }
  }
  if (options.matchWholeWord) {
    if (start > 0 && JoinsWord(text[start - 1])) return std::u32string_view::npos;
    if (j < text.size() && JoinsWord(text[j])) return std::u32string_view::npos;
  }
  return j;
}

ReplacementText ParseReplacement(std::string_view replaceText) {
  ReplacementText out;
  const std::u32string s = Utf8To32(replaceText);
  if (s.size() > kMaxFindLength) {
    throw PatternError("The Replace With text is too long (at most 255 characters)");
  }
  auto add = [&](char32_t c) {
    if (!Storable(c)) {
      throw PatternError("The Replace With text holds the character " + std::to_string(c) +
                         ", which a document cannot contain");
    }
    out.chars.push_back(c);
  };
  for (size_t i = 0; i < s.size();) {
    if (s[i] != U'^') {
      add(s[i++]);
      continue;
    }
    if (++i >= s.size()) throw PatternError("The Replace With text ends with a lone ^");
    const char32_t code = s[i];
    if (const char32_t c = NumericCode(s, i)) {
      add(c);
      continue;
    }
    ++i;
    if (const char32_t c = CharacterCode(code)) {
      out.chars.push_back(c);
    } else if (code == U'&') {
      out.chars.push_back(kFoundTextMarker);
      out.hasFoundText = true;
    } else if (code == U'c') {
      throw PatternError("The Replace With text uses ^c (the clipboard), which the built-in "
                         "engine does not support");
    } else {
      throw PatternError("The code " + Quote(code) + " is not valid in the Replace With text");
    }
  }
  return out;
}

std::u32string AdaptCase(std::u32string replacement, std::u32string_view found) {
  int letters = 0, upper = 0;
  char32_t first = 0;
  for (char32_t c : found) {
    if (!IsLetter(c)) continue;
    if (!first) first = c;
    ++letters;
    if (IsUpper(c)) ++upper;
  }
  if (letters == 0 || !IsUpper(first)) return replacement;
  if (letters > 1 && upper == letters) {
    for (char32_t& c : replacement) c = ToUpper(c);
    return replacement;
  }
  for (char32_t& c : replacement) {
    if (IsLetter(c)) {
      c = ToUpper(c);
      break;
    }
  }
  return replacement;
}

}  // namespace plenwick::wordml
