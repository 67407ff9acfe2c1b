#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/wildcard_finder.h"
#include "search/word_wildcards.h"
#include "util/utf8.h"

namespace plenwick::search {
namespace {

// Every match of `pattern` in `text`, one after another as Replace All takes them.
std::vector<std::string> FindAll(const std::string& pattern, const std::string& text) {
  const WildcardFinder finder(pattern);
  const std::u32string t = util::Utf8ToUtf32(text);
  const WildcardSubject subject(t);
  std::vector<std::string> hits;
  size_t at = 0;
  while (auto m = finder.Find(subject, at)) {
    hits.push_back(util::Utf32ToUtf8(std::u32string_view(t).substr(m->start, m->end - m->start)));
    at = m->end;
  }
  return hits;
}

using Hits = std::vector<std::string>;

struct FindCase {
  const char* pattern;
  const char* text;
  Hits hits;
};

// Word's own examples for each wildcard, and the edges of our translation.
TEST(WordWildcardsTest, FindsWhatWordFinds) {
  const FindCase cases[] = {
      {"s?t", "sat set sit soot", {"sat", "set", "sit"}},
      {"s*d", "sad started", {"sad", "started"}},  // * takes the shortest run
      {"<(inter)", "interesting splintered intercept", {"inter", "inter"}},
      {"(in)>", "in within interesting", {"in", "in"}},
      {"w[io]n", "win won wan", {"win", "won"}},
      {"[r-t]ight", "right sight tight light", {"right", "sight", "tight"}},
      {"m[!a]st", "mist most mast", {"mist", "most"}},
      {"t[!a-m]ck", "tock tuck tack tick", {"tock", "tuck"}},
      {"fe{2}d", "fed feed", {"feed"}},
      {"fe{1,}d", "fed feed", {"fed", "feed"}},
      {"10{1,3}", "10 100 1000", {"10", "100", "1000"}},
      {"lo@t", "lot loot lt", {"lot", "loot"}},
      {"[0-9]@", "a 12345 b 6", {"12345", "6"}},  // @ is greedy
      {"<*>", "one two", {"one", "two"}},
      {"\\*", "a*b", {"*"}},
      {"\\?", "why?", {"?"}},
      {"\\(", "f(x)", {"("}},
      {"s?t", "Sat", {}},  // always case-sensitive
      {"<über", "über Übermut drüber", {"über"}},
      {"(en)>", "Straßen enden", {"en", "en"}},
      {"<[A-Z][a-z]@>", "Hello world Éric Paris", {"Hello", "Paris"}},
      {"a^13b", "a\rb", {"a\rb"}},
      {"^t", "x\ty", {"\t"}},
      {"^0151", "a\u2014b", {"\u2014"}},
      {"^u8212", "a\u2014b", {"\u2014"}},
      {"?", "\u00e9", {"\u00e9"}},
      {"*", "abc", {}},  // nothing but empty runs: no match
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(FindAll(c.pattern, c.text), c.hits) << c.pattern << " in \"" << c.text << "\"";
  }
}

TEST(WordWildcardsTest, GroupsAreCharacterRanges) {
  const WildcardFinder finder("(John) (Smith)");
  const std::u32string text = U"Mr John Smith";
  const WildcardSubject subject(text);
  const auto m = finder.Find(subject, 0);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->start, 3u);
  EXPECT_EQ(m->end, 13u);
  EXPECT_EQ(m->groups[1], std::make_pair(size_t{3}, size_t{7}));
  EXPECT_EQ(m->groups[2], std::make_pair(size_t{8}, size_t{13}));
}

struct RefusedCase {
  const char* pattern;
  std::string message;
};

TEST(WordWildcardsTest, RefusesWhatWordRefusesWithItsMessage) {
  const RefusedCase cases[] = {
      {"", kInvalidPatternMessage},
      {"a{2", kInvalidPatternMessage},
      {"a{,2}", kInvalidPatternMessage},
      {"a{3,1}", kInvalidPatternMessage},
      {"(ab", kInvalidPatternMessage},
      {"ab)", kInvalidPatternMessage},
      {"()", kInvalidPatternMessage},
      {"((a))", kInvalidPatternMessage},
      {"@a", kInvalidPatternMessage},
      {"*@", kInvalidPatternMessage},
      {"a@@", kInvalidPatternMessage},
      {"a\\", kInvalidPatternMessage},
      {"[]", kInvalidPatternMessage},
      {"[abc", kInvalidPatternMessage},
      {"[z-a]", kInvalidRangeMessage},
      {"^p", InvalidCodeMessage(U"p")},
      {"^?", InvalidCodeMessage(U"?")},
      {"^#", InvalidCodeMessage(U"#")},
      {"^w", InvalidCodeMessage(U"w")},
      {"^f", InvalidCodeMessage(U"f")},
  };
  for (const RefusedCase& c : cases) {
    try {
      ParseWildcards(c.pattern);
      ADD_FAILURE() << c.pattern << " was accepted";
    } catch (const WildcardError& e) {
      EXPECT_EQ(e.what(), c.message) << c.pattern;
    }
  }
}

TEST(WordWildcardsTest, Replacement) {
  using P = WildcardReplacementPiece;
  const auto pieces = ParseWildcardReplacement("\\2, \\1^p^&\\\\", 2);
  ASSERT_EQ(pieces.size(), 6u);
  EXPECT_EQ(pieces[0].kind, P::Group);
  EXPECT_EQ(pieces[0].group, 2);
  EXPECT_EQ(pieces[1].text, U", ");
  EXPECT_EQ(pieces[2].group, 1);
  EXPECT_EQ(pieces[3].text, U"\r");
  EXPECT_EQ(pieces[4].kind, P::FoundText);
  EXPECT_EQ(pieces[5].text, U"\\");  // \\ is the backslash itself
  EXPECT_THROW(ParseWildcardReplacement("\\3", 2), WildcardError);
  EXPECT_THROW(CheckWildcardTexts("(a)", "\\2"), WildcardError);
  EXPECT_NO_THROW(CheckWildcardTexts("(a)(b)", "\\2\\1"));
}

struct TranslationCase {
  const char* pattern;
  const char* re2;
  const char* icu;
};

TEST(WordWildcardsTest, Translations) {
  const TranslationCase cases[] = {
      {"s?t", "s[^\\x{FFFF}]t", "s.t"},
      {"a*b", "a[^\\x{FFFF}]*?b", "a.*?b"},
      {"[!a-c]", "[^\\x{61}-\\x{63}\\x{FFFF}]", "[^\\x{61}-\\x{63}]"},
      {"(a)@", "(a)+", "(a)+"},
      {"a{2,}", "a{2,}", "a{2,}"},
      {"<a", "[^\\p{L}\\p{M}\\p{N}_]a",
       "(?<![\\p{L}\\p{M}\\p{N}_])(?=[\\p{L}\\p{M}\\p{N}_])a"},
      {"a<b", "a\\bb", "a(?<![\\p{L}\\p{M}\\p{N}_])(?=[\\p{L}\\p{M}\\p{N}_])b"},
      {"^l", "\\x{B}", "\\x{A}"},
  };
  for (const TranslationCase& c : cases) {
    const WildcardPattern p = ParseWildcards(c.pattern);
    EXPECT_EQ(ToRe2(p).regex, c.re2) << c.pattern;
    EXPECT_EQ(ToIcu(p), c.icu) << c.pattern;
  }
  EXPECT_THROW(ToIcu(ParseWildcards("a^13")), WildcardError);
}

}  // namespace
}  // namespace plenwick::search
