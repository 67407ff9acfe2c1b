// Page "4. Log" and the run history: every run that ends is recorded with the report the
// page shows, the newest records are kept, an earlier run is opened, a record that cannot
// be read and a run that cannot be undone say why.

#include <QAbstractButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "automation/provider_registry.h"
#include "history/run_list.h"
#include "page_fixture.h"

namespace plenwick::testing {
namespace {

class LogPageHistoryTest : public PagesTest {
 protected:
  LogPageHistoryTest() { log.SetHistoryFolder(Runs()); }
  std::string Runs() const { return (folder / "runs").string(); }
  void ClickStart() { QTest::mouseClick(Find<QAbstractButton>(&process, "buttonStart"), Qt::LeftButton); }
  QAbstractButton* EarlierRuns() { return Find<QAbstractButton>(&log, "buttonEarlierRuns"); }
  QAbstractButton* UndoRun() { return Find<QAbstractButton>(&log, "buttonUndoRun"); }
};

TEST_F(LogPageHistoryTest, EachRunIsRecordedWithTheReportShownAndOnlyTheNewestAreKept) {
  EXPECT_EQ(EarlierRuns()->text(), "Earlier runs…");
  EXPECT_EQ(UndoRun()->text(), "Undo this run");
  EXPECT_TRUE(EarlierRuns()->isEnabled());
  EXPECT_FALSE(UndoRun()->isEnabled());  // no recorded run is shown
  rows.rows = {{Document("a.docx")}, {Document("b.docx")}};
  AddFromMenu("WordCount2");
  log.SetKeepRuns(2);
  std::vector<std::string> during;
  word.onCall = [&](const std::string& line) {
    if (line.find("call SaveAs") == std::string::npos) return;
    during.push_back(std::string(EarlierRuns()->isEnabled() ? "earlier" : "-") +
                     (UndoRun()->isEnabled() ? " undo" : " -"));
  };
  for (int i = 0; i < 3; ++i) ClickStart();

  EXPECT_EQ(during, std::vector<std::string>(6, "- -"));  // nothing is opened or undone meanwhile
  const auto runs = history::ListRuns(Runs());
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(log.ShownRecord(), runs[0].folder);
  EXPECT_TRUE(UndoRun()->isEnabled());
  const history::OpenedRun newest = history::ReadRun(runs[0].folder);
  EXPECT_EQ(newest.report, log.ReportLines());
  EXPECT_EQ(newest.manifest.program, "Plenwick");
  EXPECT_EQ(newest.manifest.saved.size(), 2u);
  // A report set from elsewhere is of no run: nothing to undo.
  log.SetReportLines({"line"});
  EXPECT_FALSE(UndoRun()->isEnabled());
}

TEST_F(LogPageHistoryTest, ARunThatEndedWithAnErrorIsRecordedWithIt) {
  automation::UnregisterProvider("Word.Application", "recording");
  automation::RegisterProvider("Word.Application", "recording", 1000, []() -> automation::Variant {
    throw std::runtime_error("Word is not installed");
  });
  rows.rows = {{Document("a.docx")}};
  AddFromMenu("WordCount2");
  ClickStart();
  ASSERT_EQ(dialogs.errors.size(), 1);
  const auto runs = history::ListRuns(Runs());
  ASSERT_EQ(runs.size(), 1u);
  const std::string error = dialogs.errors[0].toStdString();
  EXPECT_NE(error.find("Word is not installed"), std::string::npos) << error;
  EXPECT_EQ(runs[0].manifest->error, error);
  EXPECT_EQ(history::ReadRun(runs[0].folder).report.back(), "The run ended with an error: " + error);
  EXPECT_EQ(log.ShownRecord(), "");  // the page still shows what it showed
}

TEST_F(LogPageHistoryTest, AnEarlierRunIsShownWithItsChanges) {
  rows.rows = {{Document("a.docx")}, {Document("b.docx")}};
  AddFromMenu("FindReplaceText1");
  TypeInto("editToFindText", "cat");
  ClickStart();
  const std::vector<std::string> first = log.ReportLines();
  rows.rows = {{Document("c.docx")}};
  ClickStart();
  ASSERT_NE(log.ReportLines(), first);

  dialogs.earlierRunAnswers = {1, -1};
  QTest::mouseClick(EarlierRuns(), Qt::LeftButton);
  ASSERT_EQ(dialogs.earlierRunLists.size(), 1u);
  EXPECT_EQ(dialogs.earlierRunLists[0].size(), 2u);
  EXPECT_EQ(log.ReportLines(), first);
  EXPECT_EQ(log.ShownRecord(), history::ListRuns(Runs())[1].folder);
  auto* table = Find<QTableWidget>(&log, "tableChanges");
  EXPECT_EQ(table->rowCount(), 3);  // a.docx, b.docx and the totals
  EXPECT_EQ(table->item(0, 0)->text(), "a.docx");
  // Cancel leaves the page as it is.
  QTest::mouseClick(EarlierRuns(), Qt::LeftButton);
  EXPECT_EQ(log.ReportLines(), first);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(LogPageHistoryTest, WhatCannotBeOpenedOrUndoneSaysWhy) {
  QTest::mouseClick(EarlierRuns(), Qt::LeftButton);
  ASSERT_EQ(dialogs.informs.size(), 1);
  EXPECT_TRUE(dialogs.informs[0].startsWith("No run has been kept in the run history yet"))
      << dialogs.informs[0].toStdString();

  rows.rows = {{Document("a.docx")}};
  AddFromMenu("WordCount2");
  ClickStart();  // without backups
  QTest::mouseClick(UndoRun(), Qt::LeftButton);
  ASSERT_EQ(dialogs.informs.size(), 2);
  EXPECT_EQ(dialogs.informs[1],
            "This run cannot be undone: it made no backups (\"Make backup\" was off), so the "
            "documents as they were before it are kept nowhere.");
  EXPECT_TRUE(dialogs.confirmations.isEmpty());

  const std::string damaged = history::ListRuns(Runs())[0].folder;
  std::ofstream(damaged + "/run.json", std::ios::trunc) << "{\"format\": 1";
  const std::vector<std::string> shown = log.ReportLines();
  QTest::mouseClick(UndoRun(), Qt::LeftButton);
  dialogs.earlierRunAnswers = {0};
  QTest::mouseClick(EarlierRuns(), Qt::LeftButton);
  ASSERT_EQ(dialogs.errors.size(), 2);
  for (const QString& error : dialogs.errors) {
    EXPECT_EQ(error.toStdString(), "The run record \"" + damaged +
                                       "\" cannot be read: run.json is damaged: it is not valid JSON (run.json).");
  }
  EXPECT_EQ(log.ReportLines(), shown);
  EXPECT_NE(dialogs.earlierRunLists.back()[0].find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace plenwick::testing
