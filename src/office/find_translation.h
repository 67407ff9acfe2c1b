#pragma once
// Word's find and replacement texts, with their ^ codes, turned into what LibreOffice's
// search takes: a regular expression (ICU syntax) for the find text, and the pieces of the
// replacement, which the provider inserts hit by hit so that the case of each hit carries over.

#include <stdexcept>
#include <string>
#include <vector>

#include "search/wildcard_finder.h"

namespace plenwick::office {

// A ^ code that is not valid, or that LibreOffice's search cannot match or insert.
class FindCodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A regular expression matching the find text literally, ^ codes translated. Raises
// FindCodeError for codes without a counterpart (fields, graphics, note marks, breaks...).
std::string FindTextToRegex(const std::string& findText);

// The regular expression for Whole words only: `regex` matched only where the characters
// on both sides of the match are not word characters (letters, digits, underscore and the
// apostrophe; ideographs and kana stand alone). The office's own whole-word switch does
// not apply to regular expressions.
std::string WholeWordRegex(const std::string& regex);

struct ReplacementPiece {
  enum Kind { Text, FoundText, ParagraphBreak, LineBreak };
  Kind kind;
  std::string text;  // UTF-8, for Text
  bool operator==(const ReplacementPiece& o) const { return kind == o.kind && text == o.text; }
};

// The replacement text as pieces: literal text, the found text (^&) and breaks.
std::vector<ReplacementPiece> ParseReplacementText(const std::string& replaceText);

// The replacement as Word writes it when case is not matched: a found text in capitals
// (two letters or more, all upper case) gets the replacement in capitals; a found text with
// an initial capital gets the replacement's first character capitalised when the
// replacement holds no capitals of its own. Otherwise the replacement as typed. UTF-8 in and out.
std::string AdaptCase(const std::string& found, const std::string& replacement);

// Use wildcards: the find text as an ICU expression (Word's messages for refused patterns,
// FindCodeError for marks the office cannot search for).
std::string WildcardsToRegex(const std::string& findText);

// The replacement for one wildcard hit, UTF-8: \1..\9 are the groups of the pattern
// found again in the hit's own text, ^& the hit; no case adaptation (wildcards match case).
std::string WildcardReplacement(const search::WildcardFinder& finder,
                                const std::vector<search::WildcardReplacementPiece>& pieces,
                                const std::string& hit);

}  // namespace plenwick::office
