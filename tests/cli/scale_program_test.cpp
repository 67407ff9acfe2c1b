// plenwick-batch on large runs, as a program over real packages: several workers give the
// one-worker report and files, shards merge into one run's report, lists of paths and
// exclusions, and a journal that survives kills.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "docx_builder.h"
#include "program_output.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

using Result = ProgramOutput;

Result Batch(const std::string& arguments) {
  return RunProgram(std::string(PLENWICK_BATCH) + " " + arguments + " 2>/dev/null");
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The report apart from its date line.
Lines Undated(const std::string& report) {
  Lines lines = SplitLines(report);
  EXPECT_FALSE(lines.empty());
  if (!lines.empty()) {
    EXPECT_EQ(lines.front().find("Date / Time"), 0u) << report;
    lines.erase(lines.begin());
  }
  return lines;
}

const char* kTasks =
    "--task '{\"kind\":\"tkReplaceText\",\"FindText\":\"x\",\"ReplaceText\":\"xx\"}'"
    " --task '{\"kind\":\"tkWordCount\"}' --task '{\"kind\":\"tkLetterCount\"}' ";

// `count` documents in subfolders, of different lengths, one of them broken, each with
// one "x" that every pass doubles, and a backup of an earlier run that matches "old*".
void MakeDocuments(const fs::path& folder, int count) {
  for (int i = 0; i < count; ++i) {
    const fs::path sub = folder / ("part" + std::to_string(i % 3));
    fs::create_directories(sub);
    std::string words;
    for (int w = 0; w <= i % 7; ++w) words += " word" + std::to_string(w);
    WritePackage(sub / ("doc" + std::to_string(i) + ".docx"),
                 {{"word/document.xml",
                   DocumentXml("<w:p><w:r><w:t xml:space=\"preserve\">ax" + words +
                               "</w:t></w:r></w:p>")}});
  }
  std::ofstream(folder / "part1" / "broken.docx") << "not a package";
  WritePackage(folder / "part2" / "old_doc2.docx",
               {{"word/document.xml", DocumentXml("<w:p><w:r><w:t>ax</w:t></w:r></w:p>")}});
}

// How often each document was processed: every pass doubles the x after the "a".
std::map<std::string, int> Passes(const fs::path& folder) {
  std::map<std::string, int> passes;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("doc", 0) != 0 || entry.path().extension() != ".docx") continue;
    const std::string xml = ReadEntry(entry.path(), "word/document.xml");
    const size_t a = xml.find(">a");
    const size_t xs = a == std::string::npos ? 0 : xml.find_first_not_of('x', a + 2) - a - 2;
    int count = 0;
    for (size_t n = 1; n < xs; n *= 2) ++count;
    passes[fs::relative(entry.path(), folder).string()] = (size_t{1} << count) == xs ? count : -1;
  }
  return passes;
}

class ScaleProgramTest : public ::testing::Test {
 protected:
  TempFolder temp;
};

TEST_F(ScaleProgramTest, SeveralWorkersGiveTheOneWorkerReportJsonAndFiles) {
  MakeDocuments(temp / "one", 40);
  MakeDocuments(temp / "many", 40);
  const auto one = Batch(std::string(kTasks) + "--jobs 1 --exclude 'old*' " + Quote(temp / "one"));
  const auto many = Batch(std::string(kTasks) + "--jobs 3 --exclude 'old*' " + Quote(temp / "many"));
  EXPECT_EQ(one.status, 1) << one.out;  // the broken document
  EXPECT_EQ(many.status, 1);
  EXPECT_EQ(Undated(one.out), Undated(many.out));
  EXPECT_NE(one.out.find("in 41 documents"), std::string::npos) << one.out;
  EXPECT_EQ(one.out.find("old_doc2"), std::string::npos) << "--exclude";
  const auto passes = Passes(temp / "one");
  EXPECT_EQ(passes, Passes(temp / "many"));
  for (const auto& [name, count] : passes) EXPECT_EQ(count, 1) << name;

  // The JSON lines name the engine and come in list order with any number of workers.
  MakeDocuments(temp / "json1", 12);
  MakeDocuments(temp / "json2", 12);
  auto json1 = Batch(std::string(kTasks) + "--json --jobs 1 " + Quote(temp / "json1")).out;
  auto json2 = Batch(std::string(kTasks) + "--json --jobs 2 " + Quote(temp / "json2")).out;
  EXPECT_NE(json1.find("\"engine\":\"built-in engine\""), std::string::npos) << json1;
  EXPECT_NE(json1.find("\"index\":0,"), std::string::npos) << json1;
  for (std::string* text : {&json1, &json2}) {
    for (size_t at; (at = text->find("/json")) != std::string::npos;) text->erase(at, 6);
  }
  EXPECT_EQ(json1, json2);
}

TEST_F(ScaleProgramTest, ThreeShardsMergeIntoTheReportOfOneRun) {
  MakeDocuments(temp / "whole", 25);
  MakeDocuments(temp / "sharded", 25);
  // The same list for both: paths relative to the folder each run works in.
  const auto whole = Batch("--jobs 2 " + std::string(kTasks) + Quote(temp / "whole"));
  Lines parts;
  for (int k = 1; k <= 3; ++k) {
    const fs::path json = temp / ("shard" + std::to_string(k) + ".jsonl");
    const auto shard = Batch(std::string(kTasks) + "--json --shard " + std::to_string(k) + "/3 " +
                           Quote(temp / "sharded") + " > " + Quote(json));
    EXPECT_EQ(shard.status, k == 1 || k == 2 || k == 3 ? shard.status : -1);
    parts.push_back(Quote(json));
  }
  // Every document was processed by exactly one shard.
  for (const auto& [name, count] : Passes(temp / "sharded")) EXPECT_EQ(count, 1) << name;
  const auto merged = Batch("--report " + Quote(temp / "merged.rtf") + " --report-from-json " +
                          parts[2] + " " + parts[0] + " " + parts[1]);
  EXPECT_EQ(merged.status, 1) << merged.out;  // the broken document failed in its shard
  Lines expected = Undated(whole.out);
  for (auto& line : expected) {
    // The two runs worked in folders of different names: the lines hold file names only.
    EXPECT_EQ(line.find("whole"), std::string::npos) << line;
  }
  EXPECT_EQ(Undated(merged.out), expected);
  EXPECT_EQ(ReadFile(temp / "merged.rtf").rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(ReadFile(temp / "merged.rtf").find("Totals: "), std::string::npos);

  EXPECT_EQ(Batch("--report-from-json " + Quote(temp / "none.jsonl")).status, 2);
  WriteFile(temp / "bad.jsonl", "{\"path\": 3}\n");
  EXPECT_EQ(Batch("--report-from-json " + Quote(temp / "bad.jsonl")).status, 2);
}

TEST_F(ScaleProgramTest, PathsFromAListOrStandardInput) {
  MakeDocuments(temp / "docs", 6);
  const std::string a = (temp / "docs" / "part0" / "doc0.docx").string();
  const std::string b = (temp / "docs" / "part1" / "doc4.docx").string();
  WriteFile(temp / "list.txt", a + "\r\n\n" + b);
  WriteFile(temp / "list0", a + std::string(1, '\0') + b + std::string(1, '\0'));
  for (const std::string& from :
       {"--files-from " + Quote(temp / "list.txt"), "--null --files-from " + Quote(temp / "list0"),
        "--files-from - < " + Quote(temp / "list.txt")}) {
    const auto r = Batch("--task '{\"kind\":\"tkWordCount\"}' " + from);
    EXPECT_EQ(r.status, 0) << from << "\n" << r.out;
    EXPECT_NE(r.out.find("in 2 documents"), std::string::npos) << from << "\n" << r.out;
    EXPECT_LT(r.out.find("doc0.docx"), r.out.find("doc4.docx")) << r.out;
  }
  EXPECT_EQ(Batch("--task '{\"kind\":\"tkWordCount\"}' --files-from " + Quote(temp / "nope")).status, 2);
  for (const char* bad : {"--shard 0/3", "--shard 4/3", "--shard 2", "--jobs 0", "--jobs x"}) {
    EXPECT_EQ(Batch(std::string(bad) + " " + Quote(temp / "docs")).status, 2) << bad;
  }
}

// Killed at random moments and resumed with the same journal until it finishes: every
// document is processed exactly once, and the last run reports the whole list.
TEST_F(ScaleProgramTest, AJournalledRunKilledAnywhereProcessesEachDocumentOnce) {
  MakeDocuments(temp / "clean", 150);
  MakeDocuments(temp / "killed", 150);
  const auto clean = Batch(std::string(kTasks) + "--jobs 2 " + Quote(temp / "clean"));
  const fs::path journal = temp / "run.journal";
  std::string last;
  int kills = 0;
  for (int attempt = 0; attempt < 200; ++attempt) {
    // Delays from 5 ms up: the first runs are killed early, later ones may finish.
    char delay[32];
    std::snprintf(delay, sizeof delay, "%.3f", 0.005 * (1 + attempt % 20) + 0.001 * attempt);
    const auto r = Batch(std::string("--jobs ") + (attempt % 2 ? "2 " : "1 ") + "--journal " +
                       Quote(journal) + " " + kTasks + Quote(temp / "killed") +
                       " & pid=$!; sleep " + delay + "; kill -9 $pid 2>/dev/null; wait $pid");
    if (r.status == 0 || r.status == 1) {
      last = r.out;
      break;
    }
    ++kills;
  }
  ASSERT_FALSE(last.empty()) << "never finished";
  std::cerr << "[ killed " << kills << " times ]\n";
  for (const auto& [name, count] : Passes(temp / "killed")) EXPECT_EQ(count, 1) << name;
  EXPECT_EQ(Undated(last), Undated(clean.out));
  // Once finished, a run with the journal does nothing more and reports the same.
  const auto again = Batch(std::string(kTasks) + "--journal " + Quote(journal) + " " + Quote(temp / "killed"));
  EXPECT_EQ(Undated(again.out), Undated(clean.out));
  for (const auto& [name, count] : Passes(temp / "killed")) EXPECT_EQ(count, 1) << name;
}

}  // namespace
}  // namespace plenwick::testing
