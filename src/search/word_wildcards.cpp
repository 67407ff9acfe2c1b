#include "search/word_wildcards.h"

#include <cstdio>

#include "util/code_pages.h"
#include "util/utf8.h"

namespace plenwick::search {

const char* const kInvalidPatternMessage =
    "The Find What text contains a Pattern Match expression which is not valid.";
const char* const kInvalidRangeMessage = "The Find What text contains a Range that is not valid.";
const char* const kTooComplexMessage =
    "The Find What text contains a Pattern Match expression which is too complex.";
const char* const kGroupOutOfRangeMessage =
    "The Replace With text contains a group number which is out of range.";

std::string InvalidCodeMessage(std::u32string_view code) {
  return "^" + util::Utf32ToUtf8(code) +
         " is not a valid special character for the Find What box or is not supported when "
         "the Use Wildcards check box is selected.";
}

namespace {

// Word's counts in {n,m} stay far below this; RE2 refuses repeats beyond it.
constexpr int kMaxRepeat = 1000;

[[noreturn]] void Invalid() { throw WildcardError(kInvalidPatternMessage); }

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// A numeric code after the caret at `i` (^nnn, ^0nnn, ^unnnn); 0 when there is none.
// ^nnn names an OEM character and ^0nnn an ANSI one, as without wildcards.
char32_t NumericCode(std::u32string_view s, size_t& i) {
  size_t j = i;
  const bool unicode = s[j] == U'u';
  if (unicode) ++j;
  const bool ansi = !unicode && j < s.size() && s[j] == U'0';
  const size_t maxDigits = unicode ? 7 : ansi ? 4 : 3;
  const size_t first = j;
  long v = 0;
  while (j < s.size() && j - first < maxDigits && IsDigit(s[j])) v = v * 10 + (s[j++] - U'0');
  if (j == first) return 0;
  char32_t c = 0;
  if (unicode) {
    if (v > 0 && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) c = static_cast<char32_t>(v);
  } else if (v > 0 && v < 128) {
    c = static_cast<char32_t>(v);
  } else if (v >= 128 && v <= 255) {
    c = ansi ? util::kAnsiUpperHalf[v - 128] : util::kOemUpperHalf[v - 128];
  }
  if (c) i = j;
  return c;
}

// Codes naming one character, valid in both boxes with wildcards on.
char32_t CharacterCode(char32_t code) {
  switch (code) {
    case U't': return U'\t';
    case U'l': return kWordLineBreak;
    case U'm': return kWordPageBreak;
    case U'n': return kWordColumnBreak;
    case U's': return 0xA0;
    case U'~': return kWordNonBreakingHyphen;
    case U'+': return 0x2014;
    case U'=': return 0x2013;
    case U'^': return U'^';
    default: return 0;
  }
}

// The ^ code at `i` (just after the caret) in a Find What text: the character it stands
// for. Codes Word refuses with wildcards on (^p, ^?, ^#, ^$, ^w, ^f, ^e, ...) are refused.
char32_t FindCode(std::u32string_view s, size_t& i) {
  if (i >= s.size()) Invalid();
  if (const char32_t c = NumericCode(s, i)) return c;
  const char32_t code = s[i++];
  if (const char32_t c = CharacterCode(code)) return c;
  if (code == U'g') throw WildcardError("^g (graphics) cannot be searched for with wildcards here");
  throw WildcardError(InvalidCodeMessage(std::u32string_view(&code, 1)));
}

// A character inside [ ]: \x, a ^ code or the character itself.
char32_t SetChar(std::u32string_view s, size_t& i) {
  const char32_t c = s[i++];
  if (c == U'\\') {
    if (i >= s.size()) Invalid();
    return s[i++];
  }
  if (c == U'^') return FindCode(s, i);
  return c;
}

WildcardItem ParseSet(std::u32string_view s, size_t& i) {
  WildcardItem set{WildcardItem::Set};
  if (i < s.size() && s[i] == U'!') {
    set.negated = true;
    ++i;
  }
  while (true) {
    if (i >= s.size()) Invalid();
    if (s[i] == U']') {
      ++i;
      break;
    }
    const char32_t lo = SetChar(s, i);
    char32_t hi = lo;
    if (i + 1 < s.size() && s[i] == U'-' && s[i + 1] != U']') {
      ++i;
      hi = SetChar(s, i);
      if (hi < lo) throw WildcardError(kInvalidRangeMessage);
    }
    set.ranges.emplace_back(lo, hi);
  }
  if (set.ranges.empty()) Invalid();
  return set;
}

int Count(std::u32string_view s, size_t& i) {
  const size_t first = i;
  long v = 0;
  while (i < s.size() && IsDigit(s[i])) {
    v = v * 10 + (s[i++] - U'0');
    if (v > kMaxRepeat) Invalid();
  }
  if (i == first) Invalid();
  return static_cast<int>(v);
}

WildcardItem ParseRepeat(std::u32string_view s, size_t& i) {
  WildcardItem r{WildcardItem::Repeat};
  r.min = Count(s, i);
  r.max = r.min;
  if (i < s.size() && s[i] == U',') {
    ++i;
    r.max = i < s.size() && s[i] == U'}' ? -1 : Count(s, i);
  }
  if (i >= s.size() || s[i] != U'}') Invalid();
  ++i;
  if (r.max >= 0 && r.max < r.min) Invalid();
  if (r.max == 0) Invalid();
  return r;
}

void AppendHex(std::string& out, char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "\\x{%X}", static_cast<unsigned>(c));
  out += buf;
}

void AppendChar(std::string& out, char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || IsDigit(c)) {
    out += static_cast<char>(c);
  } else {
    AppendHex(out, c);
  }
}

void AppendRepeat(std::string& out, const WildcardItem& r) {
  if (r.min == 1 && r.max < 0) {
    out += '+';
    return;
  }
  out += '{' + std::to_string(r.min);
  if (r.max != r.min) out += ',' + (r.max < 0 ? std::string() : std::to_string(r.max));
  out += '}';
}

void AppendSet(std::string& out, const WildcardItem& set, bool excludeEdge,
               char32_t (*map)(char32_t)) {
  out += set.negated ? "[^" : "[";
  for (const auto& [lo, hi] : set.ranges) {
    if (lo == hi) {
      AppendHex(out, map(lo));
    } else {
      AppendHex(out, lo);
      out += '-';
      AppendHex(out, hi);
    }
  }
  if (set.negated && excludeEdge) AppendHex(out, kSubjectEdge);
  out += ']';
}

char32_t Same(char32_t c) { return c; }

// Word's marks as the office keeps them; the ones it cannot search for are refused.
char32_t OfficeChar(char32_t c) {
  switch (c) {
    case kWordLineBreak: return U'\n';
    case kWordNonBreakingHyphen: return 0x2011;
    case kWordOptionalHyphen: return 0x00AD;
    case kWordParagraphMark:
      throw WildcardError("A paragraph mark (^13) cannot be searched for with wildcards in "
                          "documents that LibreOffice edits");
    case kWordPageBreak:
    case kWordColumnBreak:
      throw WildcardError("A page or column break cannot be searched for with wildcards in "
                          "documents that LibreOffice edits");
    default: return c;
  }
}

const char* const kWordClass = "\\p{L}\\p{M}\\p{N}_";

}  // namespace

WildcardPattern ParseWildcards(std::string_view findText) {
  const std::u32string text = util::Utf8ToUtf32(findText);
  const std::u32string_view s = text;
  WildcardPattern p;
  bool quantifiable = false;  // whether @ or {} may follow
  bool inGroup = false;
  auto push = [&](WildcardItem item, bool canRepeat) {
    p.items.push_back(std::move(item));
    quantifiable = canRepeat;
  };
  for (size_t i = 0; i < s.size();) {
    const char32_t c = s[i++];
    switch (c) {
      case U'\\':
        if (i >= s.size()) Invalid();
        push({WildcardItem::Char, s[i++]}, true);
        break;
      case U'?': push({WildcardItem::AnyChar}, true); break;
      case U'*': push({WildcardItem::AnyString}, false); break;
      case U'@': {
        if (!quantifiable) Invalid();
        WildcardItem r{WildcardItem::Repeat};
        r.min = 1;
        push(r, false);
        break;
      }
      case U'{':
        if (!quantifiable) Invalid();
        push(ParseRepeat(s, i), false);
        break;
      case U'[': push(ParseSet(s, i), true); break;
      case U'(':
        // Word's groups do not nest.
        if (inGroup) Invalid();
        inGroup = true;
        ++p.groups;
        push({WildcardItem::GroupOpen}, false);
        break;
      case U')':
        if (!inGroup || p.items.back().kind == WildcardItem::GroupOpen) Invalid();
        inGroup = false;
        push({WildcardItem::GroupClose}, true);
        break;
      case U'<': push({WildcardItem::WordStart}, false); break;
      case U'>': push({WildcardItem::WordEnd}, false); break;
      case U'^': push({WildcardItem::Char, FindCode(s, i)}, true); break;
      default: push({WildcardItem::Char, c}, true); break;
    }
  }
  if (inGroup || p.items.empty()) Invalid();
  return p;
}

Re2Translation ToRe2(const WildcardPattern& pattern) {
  Re2Translation t;
  t.groups = pattern.groups;
  std::vector<const WildcardItem*> items;
  for (const WildcardItem& item : pattern.items) items.push_back(&item);
  // A "<" with only group openings before it, or a ">" with only closings after it, holds
  // at the edge of the whole match and is checked there.
  size_t first = 0;
  while (first < items.size() && items[first]->kind == WildcardItem::GroupOpen) ++first;
  if (first < items.size() && items[first]->kind == WildcardItem::WordStart) {
    t.consumesBefore = true;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(first));
  }
  size_t last = items.size();
  while (last > 0 && items[last - 1]->kind == WildcardItem::GroupClose) --last;
  if (last > 0 && items[last - 1]->kind == WildcardItem::WordEnd) {
    t.consumesAfter = true;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(last - 1));
  }
  const std::string nonWord = std::string("[^") + kWordClass + "]";
  std::string& r = t.regex;
  if (t.consumesBefore) r += nonWord;
  for (const WildcardItem* item : items) {
    switch (item->kind) {
      case WildcardItem::Char: AppendChar(r, item->ch); break;
      case WildcardItem::AnyChar: r += "[^\\x{FFFF}]"; break;
      case WildcardItem::AnyString: r += "[^\\x{FFFF}]*?"; break;
      case WildcardItem::Set: AppendSet(r, *item, true, Same); break;
      case WildcardItem::GroupOpen: r += '('; break;
      case WildcardItem::GroupClose: r += ')'; break;
      case WildcardItem::WordStart:
      case WildcardItem::WordEnd: r += "\\b"; break;
      case WildcardItem::Repeat: AppendRepeat(r, *item); break;
    }
  }
  if (t.consumesAfter) r += nonWord;
  return t;
}

std::string ToIcu(const WildcardPattern& pattern) {
  const std::string word = std::string("[") + kWordClass + "]";
  std::string r;
  for (const WildcardItem& item : pattern.items) {
    switch (item.kind) {
      case WildcardItem::Char: AppendChar(r, OfficeChar(item.ch)); break;
      case WildcardItem::AnyChar: r += "."; break;
      case WildcardItem::AnyString: r += ".*?"; break;
      case WildcardItem::Set: AppendSet(r, item, false, OfficeChar); break;
      case WildcardItem::GroupOpen: r += '('; break;
      case WildcardItem::GroupClose: r += ')'; break;
      case WildcardItem::WordStart: r += "(?<!" + word + ")(?=" + word + ")"; break;
      case WildcardItem::WordEnd: r += "(?<=" + word + ")(?!" + word + ")"; break;
      case WildcardItem::Repeat: AppendRepeat(r, item); break;
    }
  }
  return r;
}

std::vector<WildcardReplacementPiece> ParseWildcardReplacement(std::string_view replaceText,
                                                               int groups) {
  const std::u32string text = util::Utf8ToUtf32(replaceText);
  const std::u32string_view s = text;
  std::vector<WildcardReplacementPiece> pieces;
  auto add = [&](char32_t c) {
    if (pieces.empty() || pieces.back().kind != WildcardReplacementPiece::Text) {
      pieces.push_back({WildcardReplacementPiece::Text});
    }
    pieces.back().text.push_back(c);
  };
  for (size_t i = 0; i < s.size();) {
    const char32_t c = s[i++];
    if (c == U'\\' && i < s.size()) {
      const char32_t next = s[i++];
      if (next >= U'1' && next <= U'9') {
        const int group = static_cast<int>(next - U'0');
        if (group > groups) throw WildcardError(kGroupOutOfRangeMessage);
        pieces.push_back({WildcardReplacementPiece::Group, {}, group});
      } else {
        add(next);
      }
      continue;
    }
    if (c != U'^') {
      add(c);
      continue;
    }
    if (i >= s.size()) Invalid();
    if (const char32_t n = NumericCode(s, i)) {
      add(n);
      continue;
    }
    const char32_t code = s[i++];
    if (const char32_t ch = CharacterCode(code)) {
      add(ch);
    } else if (code == U'p') {
      add(kWordParagraphMark);
    } else if (code == U'-') {
      add(kWordOptionalHyphen);
    } else if (code == U'&') {
      pieces.push_back({WildcardReplacementPiece::FoundText});
    } else {
      throw WildcardError("^" + util::Utf32ToUtf8(std::u32string(1, code)) +
                          " is not a valid special character for the Replace With box.");
    }
  }
  return pieces;
}

void CheckWildcardTexts(std::string_view findText, std::string_view replaceText) {
  ParseWildcardReplacement(replaceText, ParseWildcards(findText).groups);
}

}  // namespace plenwick::search
