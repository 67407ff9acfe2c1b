// plenwick-batch with the run history: --history records a run, --undo puts back what it
// saved from its backups, --keep-runs prunes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "docx_builder.h"
#include "program_output.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;

ProgramOutput Batch(const std::string& arguments, bool withErrors = false) {
  return RunProgram(std::string(PLENWICK_BATCH) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null"));
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> Records(const fs::path& history) {
  std::vector<fs::path> records;
  if (!fs::exists(history)) return records;
  for (const auto& entry : fs::directory_iterator(history)) records.push_back(entry.path());
  std::sort(records.begin(), records.end());
  return records;
}

constexpr char kReplace[] = "--task '{\"kind\":\"tkReplaceText\",\"FindText\":\"cat\",\"ReplaceText\":\"dog\"}' ";

class HistoryProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder / "docs");
    for (const char* name : {"a.docx", "b.docx"}) {
      WritePackage(folder / "docs" / name,
                   {{"word/document.xml", DocumentXml("<w:p><w:r><w:t>the cat sat</w:t></w:r></w:p>")}});
      before.push_back(Bytes(folder / "docs" / name));
    }
  }
  TempFolder folder;
  std::vector<std::string> before;
};

TEST_F(HistoryProgramTest, UndoPutsBackWhatTheRecordedRunSavedAndSkipsADocumentChangedSince) {
  const auto run = Batch(std::string("--backup --history ") + Quote(folder / "runs") + " " + kReplace +
                         Quote(folder / "docs"));
  ASSERT_EQ(run.status, 0) << run.out;
  const auto records = Records(folder / "runs");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(Bytes(records[0] / "report.txt"), run.out);
  for (const char* file : {"results.csv", "results.jsonl", "tasks.json", "run.json"}) {
    EXPECT_TRUE(fs::exists(records[0] / file)) << file;
  }
  EXPECT_NE(Bytes(records[0] / "results.jsonl").find("\"changes\":[1]"), std::string::npos);
  ASSERT_NE(Bytes(folder / "docs" / "a.docx"), before[0]);
  // Someone saves b.docx again after the run.
  std::ofstream(folder / "docs" / "b.docx", std::ios::app) << "later";
  const std::string later = Bytes(folder / "docs" / "b.docx");

  const auto undo = Batch("--undo " + Quote(records[0]));
  EXPECT_EQ(undo.status, 1) << undo.out;
  EXPECT_EQ(undo.out, "1 document put back from its backup.\n1 document left as it is:\n  " +
                          (folder / "docs" / "b.docx").string() + ": it was changed since the run\n");
  EXPECT_EQ(Bytes(folder / "docs" / "a.docx"), before[0]);
  EXPECT_EQ(Bytes(folder / "docs" / "b.docx"), later);
  EXPECT_EQ(Bytes(folder / "docs" / "old_a.docx"), before[0]);  // the backup stays
}

TEST_F(HistoryProgramTest, TheRecordHoldsTheLinesOfJson) {
  const auto run = Batch("--json --history " + Quote(folder / "runs") + " --task '{\"kind\":\"tkWordCount\"}' " +
                         Quote(folder / "docs"));
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_NE(run.out.find("\"words\":3"), std::string::npos) << run.out;
  EXPECT_EQ(Bytes(Records(folder / "runs").at(0) / "results.jsonl"), run.out);
}

TEST_F(HistoryProgramTest, ARunWithoutBackupsCannotBeUndoneAndSaysWhy) {
  ASSERT_EQ(Batch(std::string("--history ") + Quote(folder / "runs") + " " + kReplace + Quote(folder / "docs")).status, 0);
  const std::string after = Bytes(folder / "docs" / "a.docx");
  const auto undo = Batch("--undo " + Quote(Records(folder / "runs").at(0)));
  EXPECT_EQ(undo.status, 1);
  EXPECT_NE(undo.out.find("it made no backups (--backup was not given)"), std::string::npos) << undo.out;
  EXPECT_EQ(Bytes(folder / "docs" / "a.docx"), after);
}

TEST_F(HistoryProgramTest, KeepRunsPrunesToTheNewestAndOnlyWhenAsked) {
  const std::string history = std::string("--history ") + Quote(folder / "runs") + " ";
  const std::string count = "--task '{\"kind\":\"tkWordCount\"}' " + Quote(folder / "docs");
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Batch(history + count).status, 0);
  EXPECT_EQ(Records(folder / "runs").size(), 3u);
  const auto newest = Records(folder / "runs").back();
  ASSERT_EQ(Batch(history + "--keep-runs 2 " + count).status, 0);
  const auto kept = Records(folder / "runs");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0], newest);
}

TEST_F(HistoryProgramTest, HistoryOptionsAtFaultAreUsageErrorsAndADamagedRecordIsNamed) {
  const std::string docs = Quote(folder / "docs");
  for (const std::string& usage : std::vector<std::string>{
           "--keep-runs 2 " + docs, "--history " + Quote(folder / "runs") + " --keep-runs 0 " + docs,
        "--undo " + Quote(folder / "runs") + " " + docs, "--history x --report-from-json y"}) {
    EXPECT_EQ(Batch(usage).status, 2) << usage;
  }
  fs::create_directories(folder / "runs" / "2026-12-13_14-05-09");
  const auto damaged = Batch("--undo " + Quote(folder / "runs" / "2026-12-13_14-05-09"), true);
  EXPECT_EQ(damaged.status, 1);
  EXPECT_EQ(damaged.out, "plenwick-batch: The run record \"" + (folder / "runs" / "2026-12-13_14-05-09").string() +
                             "\" cannot be read: it has no run.json (the program was ended while it "
                             "wrote the record, or the file was removed).\n");
  EXPECT_EQ(Bytes(folder / "docs" / "a.docx"), before[0]);
}

}  // namespace
}  // namespace plenwick::testing
