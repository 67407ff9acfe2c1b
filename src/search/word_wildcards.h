#pragma once
// Word's "Use wildcards" pattern language: parsed once, checked as Word checks it, and
// written out as a regular expression for RE2 (the built-in engine) or ICU (the office).
// Standard C++ only: the built-in engine and the command line use it without Qt.
//
//   ?          any one character          *        any run of characters, shortest first
//   [abc]      one of the characters      [a-z]    one in the range (ascending only)
//   [!abc]     one character not listed   @        one or more of the item before, greedy
//   {n} {n,} {n,m}  repeats of the item before
//   <  >       start and end of a word    ( )      a group, \1 ... \9 in the replacement
//   \x         the character x itself     ^t ^13 ^0nnn ...  codes valid with wildcards
//
// Matching is always case-sensitive, as in Word: Match case and Whole words do not apply.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plenwick::search {

// A pattern Word would refuse; what() is Word's own message.
class WildcardError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Word's messages for the patterns it refuses.
extern const char* const kInvalidPatternMessage;
extern const char* const kInvalidRangeMessage;
extern const char* const kTooComplexMessage;
extern const char* const kGroupOutOfRangeMessage;
// "^x is not a valid special character for the Find What box or is not supported when
// the Use Wildcards check box is selected."
std::string InvalidCodeMessage(std::u32string_view code);

// Characters the ^ codes stand for, as Word keeps them in a story's text.
constexpr char32_t kWordParagraphMark = 13;
constexpr char32_t kWordLineBreak = 11;
constexpr char32_t kWordPageBreak = 12;
constexpr char32_t kWordColumnBreak = 14;
constexpr char32_t kWordNonBreakingHyphen = 30;
constexpr char32_t kWordOptionalHyphen = 31;

struct WildcardItem {
  enum Kind : uint8_t {
    Char,        // `ch`
    AnyChar,     // ?
    AnyString,   // *
    Set,         // [..] or [!..]: `ranges`, `negated`
    GroupOpen,   // (
    GroupClose,  // )
    WordStart,   // <
    WordEnd,     // >
    Repeat,      // @ or {n,m} on the item before: `min`, `max` (-1: no upper bound)
  } kind;
  WildcardItem(Kind k, char32_t c = 0) : kind(k), ch(c) {}
  char32_t ch = 0;
  bool negated = false;
  std::vector<std::pair<char32_t, char32_t>> ranges;
  int min = 0;
  int max = -1;
};

struct WildcardPattern {
  std::vector<WildcardItem> items;
  int groups = 0;
};

// Parses a Find What text (UTF-8) as Word does with Use wildcards on. Throws WildcardError
// with Word's message for a pattern Word refuses, and for an empty one.
WildcardPattern ParseWildcards(std::string_view findText);

// The pattern as an RE2 expression over a subject framed by kSubjectEdge (see
// wildcard_finder.h). A "<" that starts the pattern and a ">" that ends it take the
// character before or after the match into the expression, so that they hold for every
// letter, not only ASCII ones; `consumesBefore` and `consumesAfter` say so. A "<" or ">"
// elsewhere becomes RE2's word boundary, which knows ASCII letters only.
struct Re2Translation {
  std::string regex;
  int groups = 0;
  bool consumesBefore = false;
  bool consumesAfter = false;
};
Re2Translation ToRe2(const WildcardPattern& pattern);

// The character that frames a subject for the RE2 expression: no wildcard matches it.
constexpr char32_t kSubjectEdge = 0xFFFF;

// The pattern as an ICU expression (LibreOffice's search), with look-around for "<" and
// ">". Throws WildcardError for characters the office cannot search for (paragraph marks,
// page and column breaks).
std::string ToIcu(const WildcardPattern& pattern);

// A Replace With text with Use wildcards on: literal text, ^ codes as in plain replacing,
// "\1".."\9" for the groups and "\x" for the character x.
struct WildcardReplacementPiece {
  enum Kind : uint8_t { Text, Group, FoundText } kind;
  WildcardReplacementPiece(Kind k, std::u32string t = {}, int g = 0)
      : kind(k), text(std::move(t)), group(g) {}
  std::u32string text;  // Text: characters as Word keeps them (kWord... marks)
  int group = 0;        // Group: 1..9
};
// Throws WildcardError for a group the pattern does not have and for an invalid code.
std::vector<WildcardReplacementPiece> ParseWildcardReplacement(std::string_view replaceText,
                                                               int groups);

// Checks a find/replace pair before a run: throws WildcardError with Word's message when
// Word would refuse either text.
void CheckWildcardTexts(std::string_view findText, std::string_view replaceText);

}  // namespace plenwick::search
