// Undoing a recorded run: what is put back, what is left and why, and runs that cannot be
// undone at all.

#include <filesystem>

#include "history/history_error.h"
#include "history/record_files.h"
#include "history/run_list.h"
#include "history/run_undo.h"
#include "history_fixture.h"

namespace plenwick::testing {
namespace {

using Skipped = std::vector<std::pair<std::string, std::string>>;

TEST_F(HistoryTest, UndoPutsBackExactlyTheDocumentsTheRunSavedAndSkipsOneChangedSince) {
  const std::string at = history::WriteRunRecord(
      runs.string(),
      Record({Saved("a.docx"), FailedBeforeSave("b.docx"), Saved("c.docx"), Saved("d.docx")}), when);
  Write(Path("other.docx"), "not in the run");
  // After the run: another program saves c.docx again.
  Write(Path("c.docx"), "c.docx as someone saved it later");

  const history::UndoOutcome undo = history::UndoRun(at, when + 60);
  EXPECT_EQ(undo.cannotUndo, "");
  EXPECT_EQ(undo.restored, (std::vector<std::string>{Path("a.docx"), Path("d.docx")}));
  EXPECT_EQ(undo.skipped, (Skipped{{Path("c.docx"), "it was changed since the run"}}));
  EXPECT_EQ(undo.noteError, "");
  EXPECT_EQ(Read(Path("a.docx")), "a.docx as it was");
  EXPECT_EQ(Read(Path("d.docx")), "d.docx as it was");
  EXPECT_EQ(Read(Path("c.docx")), "c.docx as someone saved it later");
  EXPECT_EQ(Read(Path("b.docx")), "b.docx as it was");  // the run did not save it
  EXPECT_EQ(Read(Path("other.docx")), "not in the run");
  // Every backup stays, and no temporary file is left behind.
  for (const char* name : {"a.docx", "b.docx", "c.docx", "d.docx"}) {
    EXPECT_EQ(Read(Path(std::string("old_") + name)), std::string(name) + " as it was");
  }
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"a.docx", "b.docx", "c.docx", "d.docx",
                                                     "old_a.docx", "old_b.docx", "old_c.docx",
                                                     "old_d.docx", "other.docx"}));
  EXPECT_EQ(history::UndoOutcomeLines(undo),
            (std::vector<std::string>{"2 documents put back from their backups.",
                                      "1 document left as it is:",
                                      "  " + Path("c.docx") + ": it was changed since the run"}));

  // A second undo leaves the documents the first one put back alone.
  const history::UndoOutcome again = history::UndoRun(at, when + 120);
  EXPECT_TRUE(again.restored.empty());
  const std::string first = "it was put back already, by the undo of " + history::LocalTimeText(when + 60);
  EXPECT_EQ(again.skipped, (Skipped{{Path("a.docx"), first},
                                    {Path("c.docx"), "it was changed since the run"},
                                    {Path("d.docx"), first}}));
  EXPECT_TRUE(history::ListRuns(runs.string()).front().undone);
}

TEST_F(HistoryTest, UndoLeavesADocumentWhoseBackupOrFileIsNoLongerTheRunsAndSaysWhy) {
  const std::string at = history::WriteRunRecord(
      runs.string(), Record({Saved("gone.docx"), Saved("nobackup.docx"), Saved("newbackup.docx"),
                             Saved("kept.docx")}),
      when);
  std::filesystem::remove(Path("gone.docx"));
  std::filesystem::remove(Path("old_nobackup.docx"));
  Write(Path("old_newbackup.docx"), "a later run's backup");

  const history::UndoOutcome undo = history::UndoRun(at, when);
  EXPECT_EQ(undo.restored, std::vector<std::string>{Path("kept.docx")});
  EXPECT_EQ(undo.skipped,
            (Skipped{{Path("gone.docx"), "it was deleted or moved since the run"},
                     {Path("nobackup.docx"), "its backup \"" + Path("old_nobackup.docx") + "\" is missing"},
                     {Path("newbackup.docx"),
                      "its backup \"" + Path("old_newbackup.docx") + "\" was changed since the run"}}));
  EXPECT_FALSE(std::filesystem::exists(Path("gone.docx")));
  EXPECT_EQ(Read(Path("nobackup.docx")), "nobackup.docx as the run left it");
  EXPECT_EQ(Read(Path("newbackup.docx")), "newbackup.docx as the run left it");
  EXPECT_EQ(Read(Path("kept.docx")), "kept.docx as it was");
}

TEST_F(HistoryTest, ARunThatCannotBeUndoneSaysWhyAndTouchesNothing) {
  const struct {
    const char* name;
    const char* program;
    bool preview, backup, saved;
    const char* says;
  } cases[] = {
      {"preview", "Plenwick", true, true, false,
       "This run was a preview: it changed no document, so there is nothing to undo."},
      {"nothing saved", "Plenwick", false, true, false,
       "This run saved no document, so there is nothing to undo."},
      {"no backups in the window", "Plenwick", false, false, true,
       "This run cannot be undone: it made no backups (\"Make backup\" was off), so the documents "
       "as they were before it are kept nowhere."},
      {"no backups on the command line", "plenwick-batch", false, false, true,
       "This run cannot be undone: it made no backups (--backup was not given), so the documents "
       "as they were before it are kept nowhere."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::DocumentResult result = c.saved ? Saved("a.docx") : FailedBeforeSave("a.docx");
    if (!c.backup) {
      std::filesystem::remove(result.backupPath);
      result.backupPath.clear();
    }
    history::RunRecord record = Record({result});
    record.program = c.program;
    record.preview = c.preview;
    record.backup = c.backup;
    const std::string at = history::WriteRunRecord(runs.string(), record, when);
    const std::string before = Read(Path("a.docx"));

    const history::UndoOutcome undo = history::UndoRun(at, when);
    EXPECT_EQ(undo.cannotUndo, c.says);
    EXPECT_TRUE(undo.restored.empty());
    EXPECT_TRUE(undo.skipped.empty());
    EXPECT_EQ(history::UndoOutcomeLines(undo), std::vector<std::string>{c.says});
    EXPECT_EQ(Read(Path("a.docx")), before);
    EXPECT_FALSE(std::filesystem::exists(at + "/undo.json"));
    std::filesystem::remove(Path("a.docx"));
    std::filesystem::remove(Path("old_a.docx"));
  }
}

}  // namespace
}  // namespace plenwick::testing
