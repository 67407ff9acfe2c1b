// Word's find and replacement texts turned into LibreOffice's search, and Word's case rule.

#include <gtest/gtest.h>

#include "office/find_translation.h"

namespace plenwick::office {
namespace {

TEST(FindTranslationTest, FindTextBecomesALiteralRegexWithCodesTranslated) {
  const std::pair<const char*, const char*> cases[] = {
      {"hello", "hello"},
      {"a.b*c", "a\\.b\\*c"},
      {"(x)[y]{z}|$\\+?", "\\(x\\)\\[y\\]\\{z\\}\\|\\$\\\\\\+\\?"},
      {"a^tb", "a\\tb"},
      {"a^9b", "a\\tb"},
      {"line^lbreak", "line\\nbreak"},
      {"^11", "\\n"},
      {"^^", "\\^"},
      {"x^?y", "x.y"},
      {"^#^#", "[0-9][0-9]"},
      {"^$", "\\p{L}"},
      {"a^wb", "a[ \\u00A0\\t]+b"},
      {"^s", "\u00A0"},
      {"^~", "\u2011"},
      {"^-", "\u00AD"},
      {"^+^=", "\u2014\u2013"},
      {"^0151", "\u2014"},
      {"^u8364", "\u20AC"},
      {"^65", "A"},
      {"caf\u00E9", "caf\u00E9"},
  };
  for (const auto& [word, regex] : cases) EXPECT_EQ(FindTextToRegex(word), regex) << word;
}

TEST(FindTranslationTest, WholeWordsWrapTheRegexInWordBoundaries) {
  EXPECT_EQ(WholeWordRegex("cat"),
            "(?<![[\\p{L}\\p{N}_']-[\\p{Han}\\p{Hiragana}\\p{Katakana}]])(?:cat)"
            "(?![[\\p{L}\\p{N}_']-[\\p{Han}\\p{Hiragana}\\p{Katakana}]])");
}

TEST(FindTranslationTest, CodesWithoutCounterpartAreRefused) {
  for (const char* text : {"a^p", "^13", "^m", "^12", "^n", "^14", "^b", "^d", "^19", "^g", "^1",
                           "^2", "^5", "^a", "^e", "^f", "^x", "end^", "^999", "^&", "^c"}) {
    EXPECT_THROW(FindTextToRegex(text), FindCodeError) << text;
  }
  try {
    FindTextToRegex("^m");
  } catch (const FindCodeError& e) {
    EXPECT_STREQ(e.what(), "^m (manual page break) cannot be used with documents that "
                           "LibreOffice edits");
  }
}

TEST(FindTranslationTest, ReplacementTextBecomesPieces) {
  using P = ReplacementPiece;
  EXPECT_EQ(ParseReplacementText("plain"), (std::vector<P>{{P::Text, "plain"}}));
  EXPECT_EQ(ParseReplacementText("[^&]"),
            (std::vector<P>{{P::Text, "["}, {P::FoundText, ""}, {P::Text, "]"}}));
  EXPECT_EQ(ParseReplacementText("a^pb^lc^13d"),
            (std::vector<P>{{P::Text, "a"}, {P::ParagraphBreak, ""}, {P::Text, "b"},
                            {P::LineBreak, ""}, {P::Text, "c"}, {P::ParagraphBreak, ""},
                            {P::Text, "d"}}));
  EXPECT_EQ(ParseReplacementText("x^ty^^z^s"), (std::vector<P>{{P::Text, "x\ty^z\u00A0"}}));
  EXPECT_TRUE(ParseReplacementText("").empty());
  for (const char* text : {"^c", "^m", "^n", "^x", "^", "^12"}) {
    EXPECT_THROW(ParseReplacementText(text), FindCodeError) << text;
  }
}

TEST(FindTranslationTest, CaseOfTheHitCarriesOverToTheReplacement) {
  struct Case {
    const char *found, *replacement, *result;
  };
  const Case cases[] = {
      {"hello", "world", "world"},
      {"Hello", "world", "World"},
      {"HELLO", "world", "WORLD"},
      {"HELLO", "World", "WORLD"},
      {"Hello", "wORLD", "wORLD"},  // capitals of its own: as typed
      {"hELLO", "world", "world"},
      {"A", "xyz", "Xyz"},          // one capital letter: an initial capital
      {"\u00C9T\u00C9", "\u00E9t\u00E9", "\u00C9T\u00C9"},
      {"\u00C9t\u00E9", "\u00E9t\u00E9", "\u00C9t\u00E9"},
      {"HELLO", "", ""},
      {"12", "abc", "abc"},
      {"Hi", "1st", "1st"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AdaptCase(c.found, c.replacement), c.result) << c.found << " -> " << c.replacement;
  }
}

// Use wildcards in the office: Word's language as ICU, groups found again in each hit.
TEST(FindTranslation, WildcardsForTheOffice) {
  EXPECT_EQ(WildcardsToRegex("s?t"), "s.t");
  EXPECT_THROW(WildcardsToRegex("[z-a]"), FindCodeError);
  EXPECT_THROW(WildcardsToRegex("a^13"), FindCodeError);
  const search::WildcardFinder finder("(John) (Smith)");
  const auto pieces = search::ParseWildcardReplacement("\\2, \\1^p^&", finder.groups());
  EXPECT_EQ(WildcardReplacement(finder, pieces, "John Smith"), "Smith, John\rJohn Smith");
}

}  // namespace
}  // namespace plenwick::office
