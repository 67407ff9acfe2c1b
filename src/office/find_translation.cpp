#include "office/find_translation.h"

#include <locale.h>
#include <wctype.h>

#include <cctype>
#include <optional>

#include "util/utf8.h"

namespace plenwick::office {

namespace {

// Windows-1252 at 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

char32_t FromAnsi(unsigned value) {
  return value >= 0x80 && value < 0xA0 ? kCp1252High[value - 0x80] : char32_t(value);
}

[[noreturn]] void Unsupported(const std::u32string& code, const char* what) {
  throw FindCodeError("^" + util::Utf32ToUtf8(code) + " (" + what +
                      ") cannot be used with documents that LibreOffice edits");
}

[[noreturn]] void Invalid(const std::u32string& code) {
  throw FindCodeError("^" + util::Utf32ToUtf8(code) + " is not a valid special character");
}

// One ^ code read from text at i (just after the caret).
struct Code {
  std::u32string spelling;  // as written, without the caret
  char32_t letter = 0;      // the code letter, or 0 for a numeric code
  char32_t character = 0;   // for numeric codes: the character meant
  bool numeric = false;
};

Code ReadCode(const std::u32string& text, size_t& i) {
  Code code;
  if (i >= text.size()) Invalid(U"");
  const char32_t c = text[i];
  auto digitsFrom = [&](size_t start, size_t maxDigits, bool& any) {
    unsigned value = 0;
    size_t k = start;
    while (k < text.size() && k - start < maxDigits && text[k] >= U'0' && text[k] <= U'9') {
      value = value * 10 + (text[k] - U'0');
      ++k;
    }
    any = k > start;
    code.spelling = text.substr(i, k - i);
    i = k;
    return value;
  };
  bool any = false;
  if (c == U'u' && i + 1 < text.size() && text[i + 1] >= U'0' && text[i + 1] <= U'9') {
    const unsigned value = digitsFrom(i + 1, 5, any);
    code.numeric = true;
    code.character = value <= 0x10FFFF ? char32_t(value) : 0xFFFD;
    return code;
  }
  if (c == U'0' && i + 1 < text.size() && text[i + 1] >= U'0' && text[i + 1] <= U'9') {
    const unsigned value = digitsFrom(i + 1, 3, any);
    if (value > 255) Invalid(code.spelling);
    code.numeric = true;
    code.character = FromAnsi(value);
    return code;
  }
  if (c >= U'0' && c <= U'9') {
    const unsigned value = digitsFrom(i, 3, any);
    if (value > 255) Invalid(code.spelling);
    code.numeric = true;
    code.character = FromAnsi(value);
    return code;
  }
  code.letter = c;
  code.spelling = std::u32string(1, c);
  ++i;
  return code;
}

bool IsRegexSpecial(char32_t c) {
  switch (c) {
    case U'\\': case U'^': case U'$': case U'.': case U'|': case U'?': case U'*': case U'+':
    case U'(': case U')': case U'[': case U']': case U'{': case U'}':
      return true;
    default:
      return false;
  }
}

void AppendLiteral(std::string& regex, char32_t c) {
  if (c == U'\t') {
    regex += "\\t";
    return;
  }
  if (IsRegexSpecial(c)) regex += '\\';
  util::AppendUtf8(regex, c);
}

// Characters with a code of their own; 0 when the code is not one of them.
char32_t SimpleCharacter(char32_t letter) {
  switch (letter) {
    case U't': return U'\t';
    case U's': return 0x00A0;  // non-breaking space
    case U'~': return 0x2011;  // non-breaking hyphen
    case U'-': return 0x00AD;  // optional hyphen
    case U'^': return U'^';
    case U'+': return 0x2014;  // em dash
    case U'=': return 0x2013;  // en dash
    default: return 0;
  }
}

// Numeric codes Word gives a meaning beyond the character; 0 when none.
const char* BreakOrMarkName(char32_t character) {
  switch (character) {
    case 1: return "graphic";
    case 2: return "note reference mark";
    case 5: return "comment mark";
    case 12: return "page or section break";
    case 14: return "column break";
    case 19: case 21: return "field";
    default: return nullptr;
  }
}

// A locale with Unicode case tables, made once for the case functions.
locale_t UnicodeLocale() {
  static locale_t locale = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  return locale;
}

bool IsUpper(char32_t c) { return iswupper_l(static_cast<wint_t>(c), UnicodeLocale()); }
bool IsLower(char32_t c) { return iswlower_l(static_cast<wint_t>(c), UnicodeLocale()); }
char32_t ToUpper(char32_t c) {
  return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), UnicodeLocale()));
}

}  // namespace

std::string FindTextToRegex(const std::string& findText) {
  const std::u32string text = util::Utf8ToUtf32(findText);
  std::string regex;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = text[i++];
    if (c != U'^') {
      AppendLiteral(regex, c);
      continue;
    }
    const Code code = ReadCode(text, i);
    if (code.numeric) {
      if (code.character == 13) Unsupported(code.spelling, "paragraph mark");
      if (code.character == 11) {
        regex += "\\n";
        continue;
      }
      if (const char* name = BreakOrMarkName(code.character)) Unsupported(code.spelling, name);
      if (code.character == 0) Invalid(code.spelling);
      AppendLiteral(regex, code.character);
      continue;
    }
    if (char32_t simple = SimpleCharacter(code.letter)) {
      AppendLiteral(regex, simple);
      continue;
    }
    switch (code.letter) {
      case U'l': regex += "\\n"; break;  // manual line break
      case U'?': regex += "."; break;
      case U'#': regex += "[0-9]"; break;
      case U'$': regex += "\\p{L}"; break;
      case U'w': regex += "[ \\u00A0\\t]+"; break;
      case U'p': Unsupported(code.spelling, "paragraph mark");
      case U'm': Unsupported(code.spelling, "manual page break");
      case U'n': Unsupported(code.spelling, "column break");
      case U'b': Unsupported(code.spelling, "section break");
      case U'd': Unsupported(code.spelling, "field");
      case U'g': Unsupported(code.spelling, "graphic");
      case U'a': Unsupported(code.spelling, "comment");
      case U'e': Unsupported(code.spelling, "endnote mark");
      case U'f': Unsupported(code.spelling, "footnote mark");
      default: Invalid(code.spelling);
    }
  }
  return regex;
}

std::vector<ReplacementPiece> ParseReplacementText(const std::string& replaceText) {
  const std::u32string text = util::Utf8ToUtf32(replaceText);
  std::vector<ReplacementPiece> pieces;
  auto appendText = [&](char32_t c) {
    if (pieces.empty() || pieces.back().kind != ReplacementPiece::Text) {
      pieces.push_back({ReplacementPiece::Text, ""});
    }
    util::AppendUtf8(pieces.back().text, c);
  };
  for (size_t i = 0; i < text.size();) {
    const char32_t c = text[i++];
    if (c != U'^') {
      appendText(c);
      continue;
    }
    const Code code = ReadCode(text, i);
    if (code.numeric) {
      if (code.character == 13) {
        pieces.push_back({ReplacementPiece::ParagraphBreak, ""});
      } else if (code.character == 11) {
        pieces.push_back({ReplacementPiece::LineBreak, ""});
      } else if (const char* name = BreakOrMarkName(code.character)) {
        Unsupported(code.spelling, name);
      } else if (code.character == 0) {
        Invalid(code.spelling);
      } else {
        appendText(code.character);
      }
      continue;
    }
    if (char32_t simple = SimpleCharacter(code.letter)) {
      appendText(simple);
      continue;
    }
    switch (code.letter) {
      case U'&': pieces.push_back({ReplacementPiece::FoundText, ""}); break;
      case U'p': pieces.push_back({ReplacementPiece::ParagraphBreak, ""}); break;
      case U'l': pieces.push_back({ReplacementPiece::LineBreak, ""}); break;
      case U'c': Unsupported(code.spelling, "clipboard contents");
      case U'm': Unsupported(code.spelling, "manual page break");
      case U'n': Unsupported(code.spelling, "column break");
      default: Invalid(code.spelling);
    }
  }
  return pieces;
}

std::string AdaptCase(const std::string& found, const std::string& replacement) {
  const std::u32string hit = util::Utf8ToUtf32(found);
  std::u32string out = util::Utf8ToUtf32(replacement);
  int letters = 0, upper = 0;
  char32_t first = 0;
  for (char32_t c : hit) {
    const bool isUpper = IsUpper(c);
    if (!isUpper && !IsLower(c)) continue;
    if (!first) first = c;
    ++letters;
    upper += isUpper ? 1 : 0;
  }
  if (letters >= 2 && upper == letters) {
    for (char32_t& c : out) c = ToUpper(c);
    return util::Utf32ToUtf8(out);
  }
  if (first && IsUpper(first)) {
    bool hasCapital = false;
    for (char32_t c : out) hasCapital = hasCapital || IsUpper(c);
    if (!hasCapital && !out.empty() && IsLower(out[0])) out[0] = ToUpper(out[0]);
  }
  return util::Utf32ToUtf8(out);
}

std::string WholeWordRegex(const std::string& regex) {
  const std::string word = "[[\\p{L}\\p{N}_']-[\\p{Han}\\p{Hiragana}\\p{Katakana}]]";
  return "(?<!" + word + ")(?:" + regex + ")(?!" + word + ")";
}

std::string WildcardsToRegex(const std::string& findText) {
  try {
    return search::ToIcu(search::ParseWildcards(findText));
  } catch (const search::WildcardError& e) {
    throw FindCodeError(e.what());
  }
}

std::string WildcardReplacement(const search::WildcardFinder& finder,
                                const std::vector<search::WildcardReplacementPiece>& pieces,
                                const std::string& hit) {
  const std::u32string text = util::Utf8ToUtf32(hit);
  std::optional<search::WildcardMatch> match;
  for (const auto& piece : pieces) {
    if (piece.kind == search::WildcardReplacementPiece::Group) {
      match = finder.Find(search::WildcardSubject(text), 0);
      break;
    }
  }
  std::u32string out;
  for (const auto& piece : pieces) {
    switch (piece.kind) {
      case search::WildcardReplacementPiece::FoundText: out += text; break;
      case search::WildcardReplacementPiece::Group:
        if (match) {
          const auto [b, e] = match->groups[static_cast<size_t>(piece.group)];
          if (b != std::u32string::npos) out += text.substr(b, e - b);
        }
        break;
      case search::WildcardReplacementPiece::Text:
        for (char32_t c : piece.text) {
          switch (c) {
            case search::kWordParagraphMark: out += U'\r'; break;
            case search::kWordLineBreak: out += U'\n'; break;
            case search::kWordNonBreakingHyphen: out += char32_t(0x2011); break;
            case search::kWordOptionalHyphen: out += char32_t(0x00AD); break;
            case search::kWordPageBreak: Unsupported(U"m", "manual page break");
            case search::kWordColumnBreak: Unsupported(U"n", "column break");
            default: out += c;
          }
        }
        break;
    }
  }
  return util::Utf32ToUtf8(out);
}

}  // namespace plenwick::office
