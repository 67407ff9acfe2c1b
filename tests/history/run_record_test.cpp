// The run history's records: what a record holds, its folder's name, the list of runs,
// pruning, and the error a damaged record gives.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "engine/result_json.h"
#include "engine/task_json.h"
#include "history/history_error.h"
#include "history/record_files.h"
#include "history/run_list.h"
#include "history/run_undo.h"
#include "history_fixture.h"

namespace plenwick::testing {
namespace {

using history::HistoryError;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(HistoryTest, ARecordHoldsTheReportSpreadsheetJsonLinesTasksAndWhatWasSaved) {
  engine::DocumentResult failedAtClose = Saved("c.docx");  // saved, then Close failed
  failedAtClose.outcome = {true, "Close failed"};
  engine::DocumentResult missing;
  missing.path = Path("gone.docx");
  missing.state = engine::DocumentResult::kMissing;
  engine::DocumentResult notReached;  // the run was stopped before it
  notReached.path = Path("e.docx");
  history::RunRecord record =
      Record({Saved("a.docx"), FailedBeforeSave("b.docx"), failedAtClose, missing, notReached});
  record.results[0].words = 12;
  record.results[0].changes.tasks = {engine::ChangeCount::Counted(3), {}};
  record.indexes = {10, 11, 12, 13, 14};
  record.stopped = true;
  record.tasks.push_back(*engine::CreateTask(engine::tkReplaceText).task);
  record.tasks.back().FindText = "cat";
  record.tasks.push_back(*engine::CreateTask(engine::tkWordCount).task);

  const std::string at = history::WriteRunRecord(runs.string(), record, when);
  EXPECT_EQ(std::filesystem::path(at).parent_path(), runs);
  EXPECT_EQ(Names(at), (std::vector<std::string>{"report.txt", "results.csv", "results.jsonl",
                                                 "run.json", "tasks.json"}));
  EXPECT_EQ(Lines(Read(at + "/report.txt")), record.report);
  EXPECT_EQ(Read(at + "/results.csv"), record.csv);
  // The lines of plenwick-batch --json: the processed documents, with their list index.
  EXPECT_EQ(Lines(Read(at + "/results.jsonl")),
            (std::vector<std::string>{engine::ResultJson(record.results[0], 10),
                                      engine::ResultJson(record.results[1], 11),
                                      engine::ResultJson(record.results[2], 12)}));
  const auto tasks = engine::ParseTaskList(Read(at + "/tasks.json"));
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0]->Kind, engine::tkReplaceText);
  EXPECT_EQ(tasks[0]->FindText, "cat");
  EXPECT_EQ(tasks[1]->Kind, engine::tkWordCount);

  const history::OpenedRun opened = history::ReadRun(at);
  EXPECT_EQ(opened.report, record.report);
  EXPECT_EQ(opened.csv, record.csv);
  EXPECT_EQ(opened.taskKinds, (std::vector<engine::TaskKind>{engine::tkReplaceText, engine::tkWordCount}));
  ASSERT_EQ(opened.results.size(), 3u);
  EXPECT_EQ(opened.results[0].path, record.results[0].path);
  EXPECT_EQ(opened.results[0].words, 12);
  EXPECT_TRUE(opened.results[1].Failed());
  const history::RunManifest& run = opened.manifest;
  EXPECT_EQ(run.program, "Plenwick");
  EXPECT_EQ(run.written, history::LocalTimeText(when));
  EXPECT_FALSE(run.preview);
  EXPECT_TRUE(run.backup);
  EXPECT_TRUE(run.stopped);
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.documents, 5u);
  EXPECT_EQ(run.processed, 3u);
  EXPECT_EQ(run.failed, 2u);
  // Each document whose save went through, with its backup and both stamps.
  ASSERT_EQ(run.saved.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const engine::DocumentResult& result = record.results[i == 0 ? 0 : 2];
    EXPECT_EQ(run.saved[i].path, result.path);
    EXPECT_EQ(run.saved[i].backup, result.backupPath);
    EXPECT_EQ(run.saved[i].stamp, *result.savedStamp);
    EXPECT_EQ(run.saved[i].backupStamp, util::StampOf(result.backupPath));
  }
}

TEST_F(HistoryTest, RunsOfOneSecondGetFoldersOfTheirOwnListedNewestFirst) {
  std::vector<std::string> written;
  for (int i = 0; i < 11; ++i) written.push_back(history::WriteRunRecord(runs.string(), Record({}), when));
  written.push_back(history::WriteRunRecord(runs.string(), Record({}), when + 1));
  const std::string second = std::filesystem::path(written[0]).filename().string();
  EXPECT_EQ(std::filesystem::path(written[1]).filename().string(), second + "_2");
  EXPECT_EQ(std::filesystem::path(written[10]).filename().string(), second + "_11");
  // Also things that are no record are left out of the list.
  std::filesystem::create_directories(runs / "notes");
  Write((runs / "2026-01-01_00-00-00.txt").string(), "a file");

  std::vector<std::string> listed;
  for (const auto& entry : history::ListRuns(runs.string())) {
    listed.push_back(entry.folder);
    EXPECT_TRUE(entry.manifest.has_value()) << entry.problem;
  }
  EXPECT_EQ(listed, std::vector<std::string>(written.rbegin(), written.rend()));
  EXPECT_TRUE(history::ListRuns((runs / "none").string()).empty());
}

TEST(RecordNames, OnlyDateTimeAndANumberNameARecord) {
  const struct {
    const char* name;
    bool record;
  } cases[] = {
      {"2026-12-13_14-05-09", true},     {"2026-12-13_14-05-09_2", true},
      {"2026-12-13_14-05-09_12", true},  {"2026-12-13_14-05-09_", false},
      {"2026-12-13_14-05-09_x", false},  {"2026-12-13 14-05-09", false},
      {"2026-12-13_14-05", false},       {"notes", false},
      {"2026-12-13_14-05-09.txt", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(history::IsRecordName(c.name), c.record) << c.name;
  EXPECT_TRUE(history::RecordNameBefore("2026-12-13_14-05-09_9", "2026-12-13_14-05-09_10"));
  EXPECT_TRUE(history::RecordNameBefore("2026-12-13_14-05-09", "2026-12-13_14-05-09_2"));
  EXPECT_TRUE(history::RecordNameBefore("2026-12-13_14-05-09_5", "2026-12-13_14-05-10"));
}

TEST_F(HistoryTest, PruningKeepsTheNewestRecordsAndNothingElseIsRemoved) {
  std::vector<std::string> written;
  for (int i = 0; i < 5; ++i) written.push_back(history::WriteRunRecord(runs.string(), Record({}), when + i));
  Write(written[1] + "/my notes.txt", "the user's own file");
  std::filesystem::create_directories(runs / "keep me");

  EXPECT_EQ(history::PruneRuns(runs.string(), 5), 0u);
  EXPECT_EQ(history::PruneRuns(runs.string(), 2), 2u);
  std::vector<std::string> left;
  for (const auto& entry : history::ListRuns(runs.string())) left.push_back(entry.folder);
  // The record holding a file of the user's own is left whole.
  EXPECT_EQ(left, (std::vector<std::string>{written[4], written[3], written[1]}));
  EXPECT_EQ(Read(written[1] + "/my notes.txt"), "the user's own file");
  EXPECT_TRUE(std::filesystem::exists(written[1] + "/run.json"));
  EXPECT_TRUE(std::filesystem::is_directory(runs / "keep me"));
  EXPECT_EQ(history::PruneRuns((runs / "none").string(), 1), 0u);
}

TEST_F(HistoryTest, ADamagedRecordGivesAClearErrorAndUndoTouchesNothing) {
  const std::string good = Read(history::WriteRunRecord(runs.string(), Record({Saved("a.docx")}), when) +
                                "/run.json");
  const std::string saved = good.substr(0, good.find("\"saved\""));
  const struct {
    const char* name;
    std::string manifest;  // "-": no run.json at all
    std::string says;
  } cases[] = {
      {"no run.json", "-", "it has no run.json"},
      {"empty", "", "run.json is damaged: it is not valid JSON"},
      {"cut short", good.substr(0, good.size() / 2), "run.json is damaged: it is not valid JSON"},
      {"a list", "[]", "run.json is damaged: the file is not an object"},
      {"another format", "{\"format\": 2}", "another format"},
      {"no program", "{\"format\": 1}", "the record has no \"program\""},
      {"saved not a list", saved + "\"saved\": 3, \"stopped\": false, \"written\": \"x\"}",
       "\"saved\" is not a list"},
      {"entry without path",
       saved + "\"saved\": [{\"backup\": \"\"}], \"stopped\": false, \"written\": \"x\"}",
       "\"saved\" entry 1 has no \"path\""},
      {"stamp of text",
       saved + "\"saved\": [{\"path\": \"/d/a\", \"backup\": \"\", \"stamp\": \"now\"}], "
               "\"stopped\": false, \"written\": \"x\"}",
       "\"saved\" entry 1, \"stamp\" is not an object"},
      {"negative size",
       saved + "\"saved\": [{\"path\": \"/d/a\", \"backup\": \"\", \"stamp\": {\"device\": 1, "
               "\"inode\": 1, \"size\": -4, \"modifiedNs\": 1}}], \"stopped\": false, \"written\": \"x\"}",
       "\"size\" is not a whole number of 0 or more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string at = history::WriteRunRecord(runs.string(), Record({}), when);
    if (c.manifest == "-") {
      std::filesystem::remove(at + "/run.json");
    } else {
      Write(at + "/run.json", c.manifest);
    }
    const std::string before = Read(Path("a.docx"));
    for (const auto& read : {std::function<void()>([&] { history::ReadRun(at); }),
                             std::function<void()>([&] { history::UndoRun(at, when); })}) {
      try {
        read();
        ADD_FAILURE() << "read without an error";
      } catch (const HistoryError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("The run record \"" + at + "\" cannot be read: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
      }
    }
    EXPECT_EQ(Read(Path("a.docx")), before);
    EXPECT_FALSE(std::filesystem::exists(at + "/undo.json"));
    const auto listed = history::ListRuns(runs.string());
    const auto entry = std::find_if(listed.begin(), listed.end(), [&](const auto& e) { return e.folder == at; });
    ASSERT_NE(entry, listed.end());
    EXPECT_FALSE(entry->manifest.has_value());
    EXPECT_NE(history::DescribeRun(*entry).find("cannot be read: "), std::string::npos);
    std::filesystem::remove_all(at);
  }
}

TEST_F(HistoryTest, ARecordWithoutItsReportOrWithADamagedUndoNoteSaysSo) {
  const std::string at = history::WriteRunRecord(runs.string(), Record({Saved("a.docx")}), when);
  Write(at + "/undo.json", "{\"format\": 1, \"undos\": [{\"when\": 5}]}");
  try {
    history::UndoRun(at, when);
    ADD_FAILURE() << "undone despite a damaged undo.json";
  } catch (const HistoryError& e) {
    EXPECT_NE(std::string(e.what()).find("undo.json is damaged: undo 1: \"when\" is not a text"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(Read(Path("a.docx")), "a.docx as the run left it");
  const struct {
    const char* file;
    const char* content;
    const char* says;
  } damaged[] = {
      {"results.jsonl", "{\"path\": 3}\n", "results.jsonl, line 1: \"path\" is missing or not a text"},
      {"tasks.json", "[{\"kind\": \"tkShout\"}]", "tasks.json is damaged: "},
  };
  for (const auto& c : damaged) {
    const std::string good = Read(at + "/" + c.file);
    Write(at + "/" + c.file, c.content);
    try {
      history::ReadRun(at);
      ADD_FAILURE() << "read despite a damaged " << c.file;
    } catch (const HistoryError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    Write(at + "/" + c.file, good);
  }
  std::filesystem::remove(at + "/report.txt");
  try {
    history::ReadRun(at);
    ADD_FAILURE() << "read without its report";
  } catch (const HistoryError& e) {
    EXPECT_NE(std::string(e.what()).find("it has no report.txt"), std::string::npos) << e.what();
  }
  EXPECT_THROW(history::ReadRun((runs / "none").string()), HistoryError);
}

TEST_F(HistoryTest, AListedRunSaysWhatItDid) {
  history::RunRecord record = Record({Saved("a.docx"), FailedBeforeSave("b.docx")});
  const std::string at = history::WriteRunRecord(runs.string(), record, when);
  record.preview = true;
  record.stopped = true;
  for (auto& result : record.results) result.savedStamp.reset();
  history::WriteRunRecord(runs.string(), record, when + 1);
  history::UndoRun(at, when + 2);
  const auto listed = history::ListRuns(runs.string());
  ASSERT_EQ(listed.size(), 2u);
  const std::string time = history::LocalTimeText(when);
  EXPECT_EQ(history::DescribeRun(listed[1]),
            time + "  Plenwick: 2 documents, 1 saved, 1 failed, undone");
  EXPECT_EQ(history::DescribeRun(listed[0]),
            history::LocalTimeText(when + 1) + "  Plenwick preview: 2 documents, 1 failed, stopped");
}

}  // namespace
}  // namespace plenwick::testing
