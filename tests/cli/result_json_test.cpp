// JSON lines read back: what --report-from-json and journals rely on.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "document_list.h"
#include "result_json.h"

namespace plenwick::cli {
namespace {

using engine::DocumentResult;

DocumentResult Result(std::string path, std::optional<int32_t> words, std::optional<int32_t> letters, int32_t addedWords,
                      int32_t addedLetters, bool failed = false) {
  DocumentResult r;
  r.state = DocumentResult::kDone;
  r.path = std::move(path);
  r.words = words;
  r.letters = letters;
  r.wordsAdded = addedWords;
  r.lettersAdded = addedLetters;
  r.outcome = {failed, failed ? "Disk full.\nTry again" : ""};
  r.engine = "LibreOffice";
  return r;
}

TEST(ResultJson, EveryFieldComesBack) {
  const DocumentResult cases[] = {
      Result("/d/a.docx", 12, 60, 12, 60),
      Result("/d/b \"q\".doc", std::nullopt, std::nullopt, 0, 0, true),
      // Counted twice: the totals got more than the line shows.
      Result("/d/c.docx", 7, std::nullopt, 14, 0),
      Result("/d/d.docx", std::nullopt, 9, 3, 9, true),
  };
  size_t index = 40;
  for (const auto& expected : cases) {
    const std::string line = ResultJson(expected, index);
    const IndexedResult back = ParseResultJson(line);
    EXPECT_EQ(back.index, static_cast<long long>(index)) << line;
    EXPECT_EQ(back.result.path, expected.path);
    EXPECT_EQ(back.result.words, expected.words) << line;
    EXPECT_EQ(back.result.letters, expected.letters) << line;
    EXPECT_EQ(back.result.wordsAdded, expected.wordsAdded) << line;
    EXPECT_EQ(back.result.lettersAdded, expected.lettersAdded) << line;
    EXPECT_EQ(back.result.outcome.failed, expected.outcome.failed);
    EXPECT_EQ(back.result.outcome.error, expected.outcome.error);
    EXPECT_EQ(back.result.engine, "LibreOffice");
    EXPECT_TRUE(back.saving.empty());
    ++index;
  }
  EXPECT_EQ(ResultJson(cases[0], 3).find("totalWords"), std::string::npos);
}

TEST(ResultJson, ChangesComeBackBesideEngineAndIndex) {
  DocumentResult result = Result("/d/a.docx", 12, 60, 12, 60);
  result.changes.tasks = {engine::ChangeCount::Counted(4), engine::ChangeCount::NotKnown(),
                          engine::ChangeCount{}, engine::ChangeCount::Counted(0)};
  const std::string line = ResultJson(result, 7);
  EXPECT_NE(line.find("\"changes\":[4,null,null,0]"), std::string::npos) << line;
  EXPECT_NE(line.find("\"engine\":\"LibreOffice\""), std::string::npos) << line;
  EXPECT_NE(line.find("\"index\":7"), std::string::npos) << line;
  const IndexedResult back = ParseResultJson(line);
  ASSERT_EQ(back.result.changes.tasks.size(), 4u);
  EXPECT_EQ(back.result.changes.tasks[0].count, 4);
  EXPECT_TRUE(back.result.changes.tasks[3].counted());
  EXPECT_FALSE(back.result.changes.tasks[1].counted());  // null: nothing to add up
  // Lines written before there were change counts still read.
  EXPECT_TRUE(ParseResultJson("{\"path\":\"/d/x.docx\",\"status\":\"ok\"}").result.changes.tasks.empty());
  for (const char* bad : {"{\"path\":\"x\",\"status\":\"ok\",\"changes\":3}",
                          "{\"path\":\"x\",\"status\":\"ok\",\"changes\":[\"4\"]}"}) {
    EXPECT_THROW(ParseResultJson(bad), std::runtime_error) << bad;
  }
}

TEST(ResultJson, BadLinesNameTheLineAndATornLastLineIsDropped) {
  const std::string good = ResultJson(Result("/d/a.docx", 1, 2, 1, 2), 0);
  {
    std::istringstream in(good + "\n\n" + good.substr(0, 20));
    EXPECT_EQ(ReadResultLines(in, "j", true).size(), 1u);
  }
  for (const std::string& bad : {std::string("[1]"), std::string("{\"path\":3}"),
                                 good.substr(0, 20), std::string("{\"path\":\"x\",\"status\":\"maybe\"}")}) {
    std::istringstream in(good + "\n" + bad + "\n" + good + "\n");
    try {
      ReadResultLines(in, "shard.jsonl", false);
      ADD_FAILURE() << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("shard.jsonl, line 2"), std::string::npos) << e.what();
    }
  }
}

TEST(ResultJson, MergeOrdersByIndexAndKeepsEachPathOnce) {
  std::vector<IndexedResult> lines;
  for (const auto& [index, path] : std::vector<std::pair<long long, std::string>>{
           {5, "e"}, {-1, "z"}, {0, "a"}, {2, "c"}, {0, "a"}, {1, "b"}}) {
    lines.push_back({index, Result(path, 1, 1, 1, 1), ""});
  }
  std::vector<std::string> order;
  for (const auto& r : MergeResults(lines)) order.push_back(r.path);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "e", "z"}));
}

TEST(DocumentList, PathsAndShards) {
  std::istringstream lines("a\r\n\nb c\nd");
  EXPECT_EQ(ReadPathList(lines, false), (std::vector<std::string>{"a", "b c", "d"}));
  std::istringstream nul(std::string("a\nb\0c\0\0", 7));
  EXPECT_EQ(ReadPathList(nul, true), (std::vector<std::string>{"a\nb", "c"}));
  // Every position in exactly one shard, the shards even.
  std::vector<int> seen(10, 0);
  for (int k = 0; k < 3; ++k) {
    const auto part = ShardPositions(10, k, 3);
    EXPECT_GE(part.size(), 3u);
    EXPECT_LE(part.size(), 4u);
    for (const size_t i : part) ++seen[i];
  }
  EXPECT_EQ(seen, std::vector<int>(10, 1));
}

}  // namespace
}  // namespace plenwick::cli
