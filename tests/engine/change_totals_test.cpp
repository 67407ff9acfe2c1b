// Change totals count only the documents that were saved (in a preview: that would be);
// what a document that failed had changed is shown apart and never added in: the log
// page's table, the preview report, the spreadsheet. And the spreadsheet's text cells
// never become formulas.

#include <gtest/gtest.h>

#include "engine/change_table.h"
#include "engine/preview_report.h"
#include "engine/results_csv.h"
#include "engine_fixture.h"

namespace plenwick::testing {
namespace {

using Lines = std::vector<std::string>;

class ChangeTotalsTest : public ::testing::Test, public EngineTest {
 protected:
  // a.docx: the first replace changes 3 places, the second none; b.docx: 5 and 2, then it
  // fails just before its save (in a preview: where the save would be).
  void RunWithAFailedDocument(bool preview) {
    automation::RegisterProvider(kProgId, "recording", 0, [this] { return word.Application(); },
                                 {/*hasPassword=*/false, /*checkSave=*/true});
    host.rows = {{Document("a.docx")}, {Document("b.docx")}};
    host.AddTask(engine::tkReplaceText);
    host.AddTask(engine::tkReplaceText);
    host.AddTask(engine::tkWordCount);
    const int32_t answers[] = {3, 0, 5, 2};
    int executes = 0;
    // The answer of each Execute is scripted as it is called.
    word.onCall = [&](const std::string& line) {
      if (line.find("call Execute") != std::string::npos && executes < 4) {
        word.Script("Word.Selection.Find Execute", answers[executes++]);
      }
    };
    word.FailAt("Word.ActiveDocument call CheckSave", "The document cannot be saved.", 2);
    engine.SetPreview(preview);
    engine.Run();
    word.onCall = nullptr;
    ASSERT_EQ(engine.Outcomes().size(), 2u);
    ASSERT_FALSE(engine.Outcomes()[0].failed) << engine.Outcomes()[0].error;
    ASSERT_TRUE(engine.Outcomes()[1].failed);
  }
};

TEST_F(ChangeTotalsTest, TheTableAddsOnlySavedDocumentsAndShowsFailedOnesApart) {
  RunWithAFailedDocument(false);
  const auto table = engine::BuildChangeTable(engine, {"colour", "grey", "Words"});
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].cells, (Lines{"3", "0", ""}));
  EXPECT_FALSE(table.rows[0].failed);
  EXPECT_EQ(table.rows[1].cells, (Lines{"5 (not saved)", "2 (not saved)", ""}));
  EXPECT_TRUE(table.rows[1].failed);
  EXPECT_EQ(table.totals.name, "Totals");
  EXPECT_EQ(table.totals.cells, (Lines{"3", "0", ""}));
  ASSERT_TRUE(table.notSaved);
  EXPECT_EQ(table.notSaved->name, "Not saved (failed)");
  EXPECT_EQ(table.notSaved->cells, (Lines{"5 (not saved)", "2 (not saved)", ""}));
  // The second replace found places, if only in the failed document: no typo to flag.
  EXPECT_EQ(table.changedNothing, (std::vector<bool>{false, false, false}));

  // Without a failure there is no row apart.
  word.ClearCalls();
  RunSetup plain;
  plain.rows = {{Document("c.docx")}};
  plain.AddTask(engine::tkReplaceText);
  SetupRun run(plain, kProgId);
  run.Run();
  EXPECT_FALSE(engine::BuildChangeTable(run, {}).notSaved);
}

TEST_F(ChangeTotalsTest, ThePreviewReportCountsTheDocumentsARunWouldSave) {
  RunWithAFailedDocument(true);
  const Lines lines = engine::BuildPreviewReport(engine, "2009-03-17 14:03:27", {"colour", "grey"});
  const auto byTask = std::find(lines.begin(), lines.end(), "Changes by task:");
  ASSERT_NE(byTask, lines.end());
  EXPECT_EQ(Lines(byTask + 1, lines.end()),
            (Lines{"1. colour: 3 places (and 5 in documents that fail, not counted: they would not be saved)",
                   "2. grey: 0 places (and 2 in documents that fail, not counted: they would not be saved)"}));
}

TEST_F(ChangeTotalsTest, TheSpreadsheetKeepsFailedChangesOutOfEverySum) {
  RunWithAFailedDocument(false);
  const std::string csv = engine::BuildResultsCsv(engine, {"colour", "grey", "Words"});
  const std::string folderText = engine::FolderOf(host.rows[0].path);
  EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
            folderText + ",a.docx,,,ok,,recording,3,0,\r\n" + folderText +
                ",b.docx,,,failed,The document cannot be saved.,recording,5 (not saved),2 (not saved),\r\n");
}

TEST_F(ChangeTotalsTest, SpreadsheetTextCellsNeverBecomeFormulas) {
  std::vector<std::string> names = {"=HYPERLINK(1).docx", "+1.docx", "-1.docx", "@SUM(1).docx",
                                     "plain.docx", "a=b.docx"};
#ifndef _WIN32
  names.push_back("\tx.docx");  // Windows names cannot hold a tab
#endif
  for (const auto& name : names) host.rows.push_back({Document(name)});
  host.AddTask(engine::tkReplaceText);
  host.AddTask(engine::tkWordCount);
  word.Script("Word.Selection.Find Execute", int32_t{-2});  // a number stays a number
  word.FailAt("Word.ActiveDocument call SaveAs", "=1+1 went wrong");
  engine.Run();
  const std::string csv = engine::BuildResultsCsv(engine, {"-minus", "@at"});
  EXPECT_NE(csv.find(",Engine,'-minus,'@at\r\n"), std::string::npos) << csv;
  Lines cells = {"'=HYPERLINK(1).docx,,,failed,'=1+1 went wrong,recording,-2 (not saved),\r\n",
                 ",'+1.docx,,,ok,,recording,-2,\r\n", ",'-1.docx,", ",'@SUM(1).docx,",
                 ",plain.docx,", ",a=b.docx,"};
#ifndef _WIN32
  cells.push_back(",'\tx.docx,");
#endif
  for (const auto& cell : cells) EXPECT_NE(csv.find(cell), std::string::npos) << cell << "\n" << csv;
  // The results themselves keep the true names.
  EXPECT_EQ(engine.Results().documents[0].path, host.rows[0].path);
}

}  // namespace
}  // namespace plenwick::testing
