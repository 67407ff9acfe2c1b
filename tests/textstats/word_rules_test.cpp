#include "textstats/word_rules.h"

#include <gtest/gtest.h>

namespace plenwick::textstats {
namespace {

struct Case {
  const char* name;
  std::u32string text;
  int32_t words, characters, withSpaces;
};

class WordRulesTest : public ::testing::TestWithParam<Case> {};

TEST_P(WordRulesTest, CountsAsWordDoes) {
  const Case& c = GetParam();
  const Statistics s = CountStatistics(c.text);
  EXPECT_EQ(s.words, c.words);
  EXPECT_EQ(s.characters, c.characters);
  EXPECT_EQ(s.charactersWithSpaces, c.withSpaces);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, WordRulesTest,
    ::testing::Values(
        // Word Count counts 18 here, where the Words collection would give 21.
        Case{"three_lines", U"This is x number of words\rThis is x number of words\rThis is x number of words\r", 18, 60, 75},
        Case{"date_with_spaces", U"June 30, 2003\r", 3, 11, 13},
        Case{"date_with_slashes", U"06/30/2003\r", 1, 10, 10},
        Case{"hyphenated", U"vis-a-vis father-in-law real-time video\r", 4, 36, 39},
        Case{"em_dash_joins", U"a\u2014b\r", 1, 3, 3},
        Case{"lone_punctuation_is_a_word", U"a & b\r", 3, 3, 5},
        Case{"east_asian_each_a_word", U"一二三四五 six seven eight\r", 8, 18, 21},
        Case{"east_asian_punctuation", U"日本。東京\r", 4, 5, 5},
        Case{"tab_separates_and_counts_with_spaces", U"a\tb\r", 2, 2, 3},
        Case{"line_break_counts_with_spaces", U"a\vb\r", 2, 2, 3},
        Case{"page_break_counts_nothing", U"a\fb\r", 2, 2, 2},
        Case{"nonbreaking_space_separates", U"a\u00A0b\r", 2, 2, 3},
        Case{"nonbreaking_hyphen_joins", U"e\x1E" U"mail\r", 1, 6, 6},
        Case{"optional_hyphen_invisible", U"hyphen\x1F" U"ation\r", 1, 11, 11},
        Case{"empty_story", U"\r", 0, 0, 0},
        Case{"only_spaces", U"   \r\r", 0, 0, 3}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(WordRules, ParagraphsCountOnlyThoseWithText) {
  EXPECT_EQ(CountStatistics(U"one\r\r  \rtwo\r").paragraphs, 2);
  EXPECT_EQ(CountStatistics(U"一二 ab\r").farEastCharacters, 2);
}

}  // namespace
}  // namespace plenwick::textstats
