#pragma once
// The Find What and Replace With texts of Find and Replace, with their ^ codes, and the
// matching of a Find What text against a story.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plenwick::wordml {

// A Find or Replace text that uses a code this engine does not offer, or an invalid one.
class PatternError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest Find What or Replace With text Word accepts.
constexpr size_t kMaxFindLength = 255;

struct PatternItem {
  enum Kind : unsigned char { Literal, AnyChar, AnyDigit, AnyLetter, WhiteSpace } kind;
  char32_t ch = 0;
};

struct FindOptions {
  bool matchCase = false;
  bool matchWholeWord = false;
};

class FindPattern {
 public:
  // Parses a Find What text (UTF-8).
  explicit FindPattern(std::string_view findText);
  bool empty() const { return items_.empty(); }

  // The end of a match starting at `start`, or npos.
  size_t MatchAt(std::u32string_view text, size_t start, const FindOptions& options) const;

 private:
  std::vector<PatternItem> items_;
};

// A Replace With text: literal characters (marks as the story's characters) and the
// places where the found text (^&) goes.
struct ReplacementText {
  std::u32string chars;        // the text; kFoundTextMarker where ^& stands
  bool hasFoundText = false;
};
constexpr char32_t kFoundTextMarker = 0xFFFF;

ReplacementText ParseReplacement(std::string_view replaceText);

// Applies Word's case adaptation: with MatchCase off, a match in capitals gets the
// replacement in capitals, and a match with an initial capital gets one too.
std::u32string AdaptCase(std::u32string replacement, std::u32string_view found);

}  // namespace plenwick::wordml
