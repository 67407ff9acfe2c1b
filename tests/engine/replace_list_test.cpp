// Replacement lists: rows become "Find/Replace Text" tasks in file order; a list with any
// bad row adds nothing and names every bad row by its line.

#include "engine/replace_list.h"

#include <gtest/gtest.h>

namespace plenwick::testing {
namespace {

using engine::ParseReplaceList;
using Pairs = std::vector<std::tuple<std::string, std::string, int>>;

Pairs PairsOf(const engine::ReplaceList& list) {
  Pairs out;
  for (const auto& p : list.pairs) out.emplace_back(p.find, p.replace, p.line);
  return out;
}

std::vector<std::string> ErrorsOf(const engine::ReplaceList& list) {
  std::vector<std::string> out;
  for (const auto& e : list.errors) out.push_back(e.Text());
  return out;
}

TEST(ReplaceList, ReadsCommaAndTabSeparatedFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    Pairs pairs;
  };
  const std::vector<Case> cases = {
      {"csv_with_header_bom_crlf", "\xEF\xBB\xBF" "Find,Replace\r\ncolour,color\r\nflavour,flavor\r\n",
       {{"colour", "color", 2}, {"flavour", "flavor", 3}}},
      {"tsv_without_header", "colour\tcolor\nhello, world\tbye, world\n",
       {{"colour", "color", 1}, {"hello, world", "bye, world", 2}}},
      {"header_any_case", "FIND TEXT;x\tReplace with\na\tb", {{"a", "b", 2}}},
      {"quotes_separators_and_doubled_quotes",
       "\"a, b\",\"say \"\"hi\"\"\"\n\"  spaced  \",\n",
       {{"a, b", "say \"hi\"", 1}, {"  spaced  ", "", 2}}},
      {"quoted_field_across_lines_keeps_line_numbers", "\"two\nlines\",x\n\ncat,dog\n",
       {{"two\nlines", "x", 1}, {"cat", "dog", 4}}},
      {"blank_lines_skipped_last_line_without_newline", "\n\ncat,dog\n\n\ndog,cat",
       {{"cat", "dog", 3}, {"dog", "cat", 6}}},
      {"utf8_texts", "\xD0\xBA\xD0\xBE\xD1\x82,\xE7\x8C\xAB\n\xC3\xA9t\xC3\xA9,summer\n",
       {{"\xD0\xBA\xD0\xBE\xD1\x82", "\xE7\x8C\xAB", 1}, {"\xC3\xA9t\xC3\xA9", "summer", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto list = ParseReplaceList(c.bytes);
    EXPECT_EQ(ErrorsOf(list), std::vector<std::string>{});
    EXPECT_EQ(PairsOf(list), c.pairs);
  }
}

TEST(ReplaceList, EveryBadRowIsReportedByLineAndNothingIsAdded) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> errors;
  };
  const std::vector<Case> cases = {
      {"empty_find_and_wrong_counts", "find,replace\ncat,dog\n,dog\ncat\na,b,c\nok,fine\n",
       {"line 3: the find text is empty", "line 4: 1 column, expected 2 (find text, replacement text)",
        "line 5: 3 columns, expected 2 (find text, replacement text)"}},
      {"tab_file_with_a_comma_row", "a\tb\nc,d\n", {"line 2: 1 column, expected 2 (find text, replacement text)"}},
      {"too_long", "a," + std::string(256, 'x') + "\n", {"line 1: a text is longer than 255 characters"}},
      {"unclosed_quote", "a,b\n\"c,d\n", {"line 2: a quoted text is not closed"}},
      {"not_utf8", "caf\xE9,cafe\n", {"the file is not UTF-8 text"}},
      {"empty_file", "", {"the list holds no rows"}},
      {"header_only", "Find,Replace\r\n", {"the list holds no rows"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto list = ParseReplaceList(c.bytes);
    EXPECT_EQ(ErrorsOf(list), c.errors);
    EXPECT_TRUE(engine::TasksFromList(list, {}).empty());
  }
}

TEST(ReplaceList, TwoHundredPairsBecomeTwoHundredTasksInFileOrderWithTheOptions) {
  std::string bytes = "Find\tReplace\n";
  for (int i = 0; i < 200; ++i) bytes += "term" + std::to_string(i) + "\tword" + std::to_string(i) + "\n";
  const auto tasks = engine::TasksFromList(ParseReplaceList(bytes), {true, true, true});
  ASSERT_EQ(tasks.size(), 200u);
  for (int i = 0; i < 200; ++i) {
    const auto& t = *tasks[static_cast<size_t>(i)].task;
    EXPECT_EQ(tasks[static_cast<size_t>(i)].caption, "Find/Replace Text");
    EXPECT_EQ(t.Kind, engine::tkReplaceText);
    EXPECT_EQ(t.Title, "Find/Replace Text");
    EXPECT_EQ(t.FindText, "term" + std::to_string(i));
    EXPECT_EQ(t.ReplaceText, "word" + std::to_string(i));
    EXPECT_TRUE(t.MatchCase && t.WholeWords && t.Everywhere);
  }
  const auto plain = engine::TasksFromList(ParseReplaceList("a,b\n"), {});
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_FALSE(plain[0].task->MatchCase || plain[0].task->WholeWords || plain[0].task->Everywhere);
}

}  // namespace
}  // namespace plenwick::testing
