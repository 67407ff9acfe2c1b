// Whole words only: a match counts when the characters on both sides of it are not word
// characters, in every script; ideographs and kana count one by one.

#include <gtest/gtest.h>

#include "wordml/model/find_pattern.h"
#include "wordml/model/story.h"

namespace plenwick::testing {
namespace {

using wordml::FindOptions;
using wordml::FindPattern;

// The starts of the matches, scanning left to right without overlaps.
std::vector<size_t> Matches(const std::string& text, const std::string& find, bool wholeWord,
                            bool matchCase = false) {
  const std::u32string t = wordml::Utf8To32(text);
  const FindPattern pattern(find);
  const FindOptions options{matchCase, wholeWord};
  std::vector<size_t> starts;
  for (size_t i = 0; i < t.size();) {
    const size_t end = pattern.MatchAt(t, i, options);
    if (end == std::u32string::npos) {
      ++i;
      continue;
    }
    starts.push_back(i);
    i = end;
  }
  return starts;
}

struct Case {
  const char* name;
  std::string text, find;
  std::vector<size_t> whole;  // match starts with Whole words only
  size_t anywhere;            // number of matches without it
};

class WholeWordTest : public ::testing::TestWithParam<Case> {};

TEST_P(WholeWordTest, MatchesOnlyWholeWords) {
  const Case& c = GetParam();
  EXPECT_EQ(Matches(c.text, c.find, true), c.whole);
  EXPECT_EQ(Matches(c.text, c.find, false).size(), c.anywhere);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, WholeWordTest,
    ::testing::Values(
        // Latin: "category" and "concat" stay alone; punctuation and ends of text bound words.
        Case{"latin", "cat concat category cat. (cat) cat", "cat", {0, 20, 26, 31}, 6},
        Case{"latin_case_folded", "Cat CAT cats", "cat", {0, 4}, 3},
        Case{"underscore_digit_apostrophe_join", "cat_1 3cat cat's cat-like", "cat", {17}, 4},
        // A find text with a space or punctuation follows the same rule at its ends.
        Case{"space_inside", "a cat sat; ba cat; a catalog", "a cat", {0}, 3},
        Case{"punctuation_at_end", "cat. cat.s", "cat.", {0}, 2},
        Case{"punctuation_at_start", "asp.net .net", ".net", {8}, 2},
        Case{"only_punctuation", "a--b -- c", "--", {5}, 2},
        // Accented Latin: accented letters are letters.
        Case{"accented", "caf\xC3\xA9 caf\xC3\xA9s \xC3\xA9t\xC3\xA9 caf\xC3\xA9", "caf\xC3\xA9",
             {0, 15}, 3},
        Case{"accented_neighbour", "\xC3\xA9t\xC3\xA9 t\xC3\xA9", "t\xC3\xA9", {4}, 2},
        // Cyrillic: "кот" in "котлета" is no whole word; case folds.
        Case{"cyrillic",
             "\xD0\xBA\xD0\xBE\xD1\x82 \xD0\xBA\xD0\xBE\xD1\x82\xD0\xBB\xD0\xB5\xD1\x82\xD0\xB0 "
             "\xD0\x9A\xD0\xBE\xD1\x82",
             "\xD0\xBA\xD0\xBE\xD1\x82", {0, 12}, 3},
        // CJK: no spaces between words, each ideograph or kana stands on its own; a Latin
        // letter beside the match still joins it.
        Case{"cjk_ideographs", "\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD\xE3\x81\xAB\xE6\x9D\xB1\xE4\xBA\xAC",
             "\xE6\x9D\xB1\xE4\xBA\xAC", {0, 4}, 2},
        Case{"cjk_next_to_latin", "\xE6\x9D\xB1\xE4\xBA\xAC" "Tower \xE6\x9D\xB1\xE4\xBA\xAC",
             "\xE6\x9D\xB1\xE4\xBA\xAC", {8}, 2},
        Case{"kana", "\xE3\x82\xAB\xE3\x82\xBF\xE3\x82\xAB\xE3\x83\x8A", "\xE3\x82\xAB\xE3\x83\x8A",
             {2}, 1},
        Case{"digits_before_ideograph", "2024\xE5\xB9\xB4 20245", "2024", {0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WholeWord, MatchCaseAppliesToo) {
  EXPECT_EQ(Matches("Cat cat category", "cat", true, true), (std::vector<size_t>{4}));
}

}  // namespace
}  // namespace plenwick::testing
