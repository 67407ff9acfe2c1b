// Page "3.Process": a run over temporary files with the recording word processor, the
// page's state while it runs and after, errors, and a double click on Start.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "automation/provider_registry.h"
#include "page_fixture.h"

namespace plenwick::testing {
namespace {

using Lines = std::vector<std::string>;

class ProcessPageTest : public PagesTest {
 protected:
  QAbstractButton* Start() { return Find<QAbstractButton>(&process, "buttonStart"); }
  void ClickStart() { QTest::mouseClick(Start(), Qt::LeftButton); }
  bool Idle() {
    return Start()->isEnabled() && !Find<QWidget>(&process, "CircularProgress")->isEnabled() &&
           Find<QLabel>(&process, "labelProcessing")->isHidden() &&
           QApplication::overrideCursor() == nullptr;
  }
};

TEST_F(ProcessPageTest, ControlsAtStart) {
  EXPECT_FALSE(Start()->isEnabled());
  EXPECT_EQ(Start()->text(), "Start");
  auto* backup = Find<QCheckBox>(&process, "checkboxBackup");
  EXPECT_EQ(backup->text(), "Make backup (adds \"old\" prefix to the original files )");
  EXPECT_FALSE(backup->isChecked());
  EXPECT_TRUE(Find<QLabel>(&process, "labelProcessing")->isHidden());
  EXPECT_EQ(Find<QLabel>(&process, "labelProcessing")->text(), "Processing...");
  EXPECT_FALSE(Find<QWidget>(&process, "CircularProgress")->isEnabled());
  EXPECT_EQ(Find<QProgressBar>(&process, "Progress1")->value(), 0);
}

TEST_F(ProcessPageTest, RunOverTemporaryFilesShowsTheReport) {
  const std::string a = Document("a.docx");
  const std::string b = Document("b.docx");
  rows.rows = {{a}, {Document("skipped.docx"), false}, {b}};
  rows.password = "pw";
  AddFromMenu("FindReplaceText1");
  TypeInto("editToFindText", "colour");
  TypeInto("editReplaceWithText", "color");
  AddFromMenu("WordCount2");
  AddFromMenu("LetterCount1");
  word.Script("Word.ActiveDocument ComputeStatistics(0)", automation::Variant(int32_t{12}));
  word.Script("Word.ActiveDocument ComputeStatistics(3)", automation::Variant(int32_t{60}));

  // What the page shows while the word processor is working.
  std::vector<std::string> during;
  word.onCall = [&](const std::string& line) {
    if (line.find("call SaveAs") == std::string::npos) return;
    during.push_back(std::string(Start()->isEnabled() ? "start enabled" : "start disabled") +
                     (Find<QWidget>(&process, "CircularProgress")->isEnabled() ? ", spinning" : "") +
                     (Find<QLabel>(&process, "labelProcessing")->isVisible() ? ", processing" : "") +
                     (QApplication::overrideCursor() &&
                              QApplication::overrideCursor()->shape() == Qt::WaitCursor
                          ? ", hourglass"
                          : ""));
  };
  Find<QCheckBox>(&process, "checkboxBackup")->setChecked(true);
  dialogs.confirmAnswers = {true};  // the password question
  ClickStart();

  EXPECT_EQ(dialogs.confirmations.size(), 1);
  EXPECT_EQ(during, (Lines(2, "start disabled, spinning, processing, hourglass")));
  EXPECT_TRUE(Idle());
  EXPECT_EQ(logPageShown, 1);
  EXPECT_EQ(rows.selected, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Find<QProgressBar>(&process, "Progress1")->value(), 3);
  EXPECT_TRUE(std::filesystem::exists(folder / "old_a.docx"));
  EXPECT_FALSE(std::filesystem::exists(folder / "old_skipped.docx"));
  EXPECT_TRUE(Find<QCheckBox>(&process, "checkboxBackup")->isChecked()) << "survives the run";

  const auto calls = word.Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(),
                       "Word.Selection.Find put Text(str:\"colour\"&)"),
            2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(),
                       "Word.Selection.Find.Replacement put Text(str:\"color\"&)"),
            2);
  EXPECT_EQ(log.ReportLines(),
            (Lines{"Date / Time....................: 17 Mar 2009 14:03:27",
                   "Word/letters count summary.....:", "",
                   "a.docx.........................:12 / 60",
                   "b.docx.........................:12 / 60", "",
                   "Totals: 24 words and 120 letters in 2 documents",
                   "0 documents newly protected with the password; not known for 2 documents (the "
                   "word processor does not tell)"}));
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

// A provider that tells from the files gives the question its counts; the documents
// counted are the checked ones that exist. After No nothing has run.
TEST_F(ProcessPageTest, ThePasswordQuestionCountsTheDocumentsProtectedAnew) {
  automation::ProviderExtras extras;
  extras.fileProtection = [](const std::string& path) {
    return path.find("locked") != std::string::npos ? automation::FileProtection::Protected
                                                    : automation::FileProtection::None;
  };
  automation::RegisterProvider("Word.Application", "recording", 1000,
                               [this] { return word.Application(); }, extras);
  rows.rows = {{Document("a.docx")}, {Document("locked.docx")}, {Document("b.docx")},
               {Document("unchecked.docx"), false}, {(folder / "gone.docx").string()}};
  rows.password = "pw";
  AddFromMenu("WordCount2");
  dialogs.confirmAnswers = {false};
  ClickStart();
  ASSERT_EQ(dialogs.confirmations.size(), 1);
  EXPECT_EQ(dialogs.confirmations[0].toStdString(),
            "Every document the run saves will be saved with the password.\n"
            "Of the 3 checked documents, 2 are not protected now and will be.\n"
            "1 document is protected already.\n\n"
            "Start the run?");
  EXPECT_TRUE(word.Calls().empty());
  EXPECT_EQ(logPageShown, 0);
  EXPECT_TRUE(log.ReportLines().empty());
  EXPECT_TRUE(Idle());
}

TEST_F(ProcessPageTest, EmptyListStillRunsToTheEnd) {
  AddFromMenu("WordCount2");
  ClickStart();
  EXPECT_EQ(QuitCalls(), 1);
  EXPECT_EQ(logPageShown, 1);
  EXPECT_EQ(log.ReportLines().back(), "Totals: 0 words and 0 letters in 0 documents");
  EXPECT_EQ(Find<QProgressBar>(&process, "Progress1")->value(), 0);
  EXPECT_TRUE(Idle());
}

TEST_F(ProcessPageTest, AFailedDocumentIsShownInTheReport) {
  rows.rows = {{Document("locked.docx")}};
  AddFromMenu("WordCount2");
  word.FailAt("Word.Documents call Open", "The password is incorrect.");
  ClickStart();
  EXPECT_EQ(log.ReportLines()[3],
            "locked.docx....................:unknown / unknown  failed: The password is "
            "incorrect.");
  EXPECT_EQ(log.ReportLines().back(), "1 of 1 documents failed");
}

TEST_F(ProcessPageTest, ADoubleClickOnStartRunsOnce) {
  rows.rows = {{Document("a.docx")}};
  AddFromMenu("WordCount2");
  // A double click arrives as a click, then a press that says "double click", then a
  // release.
  ClickStart();
  const QPoint at = Start()->rect().center();
  QMouseEvent second(QEvent::MouseButtonDblClick, at, Start()->mapToGlobal(at), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Start(), &second);
  QTest::mouseRelease(Start(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  EXPECT_EQ(QuitCalls(), 1);
  EXPECT_EQ(logPageShown, 1);
}

TEST_F(ProcessPageTest, ClicksQueuedBeforeTheRunReachADisabledStart) {
  rows.rows = {{Document("a.docx")}};
  AddFromMenu("WordCount2");
  // A second click already waiting when the first one starts the run.
  const QPoint at = Start()->rect().center();
  for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QCoreApplication::postEvent(
        Start(), new QMouseEvent(type, at, Start()->mapToGlobal(at), Qt::LeftButton,
                                 type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                 Qt::NoModifier));
  }
  ClickStart();
  QApplication::processEvents();
  EXPECT_EQ(QuitCalls(), 1);
}

TEST_F(ProcessPageTest, WhenTheWordProcessorCannotStartThePageReturnsToIdle) {
  automation::UnregisterProvider("Word.Application", "recording");
  automation::RegisterProvider("Word.Application", "recording", 1000, []() -> automation::Variant {
    throw std::runtime_error("Word is not installed");
  });
  AddFromMenu("WordCount2");
  ClickStart();
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors.front().contains("Word is not installed"))
      << dialogs.errors.front().toStdString();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(logPageShown, 0);
}

TEST_F(ProcessPageTest, TheTaskListDrivesStart) {
  EXPECT_FALSE(Start()->isEnabled());
  AddFromMenu("WordCount2");
  EXPECT_TRUE(Start()->isEnabled());
  dialogs.confirmAnswers = {true};
  QTest::mouseClick(Find<QAbstractButton>(&tasks, "AdvGlowButton8"), Qt::LeftButton);
  EXPECT_FALSE(Start()->isEnabled());
}

}  // namespace
}  // namespace plenwick::testing
