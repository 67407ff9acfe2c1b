// From search to report in the real window, with the recording word processor: the task
// menu and its sheets, Start following the task list, a whole run, the error box when
// no word processor answers, and saving the report.

#include "run_pages_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>

#include "automation/provider_registry.h"
#include "history/run_list.h"
#include "automation/provider_workers.h"
#include "ui/widgets/circular_progress.h"
#include "ui/widgets/office_pager.h"
#include "ui/widgets/save_file_chooser.h"

namespace plenwick::testing {

namespace {

constexpr char kProgId[] = "Word.Application";
constexpr char kRecording[] = "recording";

int Count(const std::vector<std::string>& lines, const std::string& line) {
  return int(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

void RunPagesTest::init() {
  QVERIFY(tree.isValid());
  QDir(HistoryFolder()).removeRecursively();
  word = std::make_unique<RecordingWord>();
  automation::RegisterProvider(kProgId, kRecording, 1000, [this] { return word->Application(); });
  // One recorder stands for the word processor: a run gets one worker.
  automation::MarkProviderOneWorker(kProgId, kRecording);
  OpenWindow();
}

void RunPagesTest::cleanup() {
  CloseWindow();
  automation::UnregisterProvider(kProgId, kRecording);
  word.reset();
  QDir(tree.path()).removeRecursively();
  QDir().mkpath(tree.path());
}

void RunPagesTest::pagesStartInTheirDesignState() {
  // One widget per design name: the pager pages carry them, the hosted pages do not.
  for (const char* name : {"AdvOfficePage4", "AdvOfficePage5", "AdvOfficePage6", "buttonStart", "ListBox1",
                           "AdvPageControl1", "RichReport"}) {
    QCOMPARE(form().findChildren<QWidget*>(name).size(), 1);
  }
  QCOMPARE(Find<ui::OfficePage>("AdvOfficePage4")->Caption(), QString("2.Word Tasks"));
  QVERIFY(Find<ui::OfficePage>("AdvOfficePage4")->isAncestorOf(Find<QWidget>("ListBox1")));
  QVERIFY(Find<ui::OfficePage>("AdvOfficePage5")->isAncestorOf(Start()));
  QVERIFY(Find<ui::OfficePage>("AdvOfficePage6")->isAncestorOf(Find<QWidget>("RichReport")));

  QCOMPARE(ActiveSheet(), QString("AdvTabSheet4"));
  QVERIFY(TaskCaptions().isEmpty());
  QVERIFY(!Start()->isEnabled());
  QVERIFY(!Find<QWidget>("CircularProgress")->isEnabled());
  QVERIFY(Find<QLabel>("labelProcessing")->isHidden());
  QVERIFY(!Find<QCheckBox>("checkboxBackup")->isChecked());
  QVERIFY(!Find<QCheckBox>("checkWordWrap")->isChecked());
  QVERIFY(Find<QTextEdit>("RichReport")->toPlainText().isEmpty());
  // The toolkit's controls on the pages.
  QVERIFY(qobject_cast<ui::CircularProgress*>(Find<QWidget>("CircularProgress")));
  QCOMPARE(Find<QAbstractButton>("AdvGlowButton7")->metaObject()->className(), "plenwick::ui::GlowButton");
}

void RunPagesTest::addingEachKindShowsItsSheet_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("sheet");
  QTest::newRow("set size") << "SetFullFontSize2" << "Set font size" << "AdvTabSheet1";
  QTest::newRow("replace size") << "FindFontsizeandreplace2" << "Find Size" << "AdvTabSheet2";
  QTest::newRow("replace font") << "ReplaceFont2" << "Find Font" << "AdvTabSheet3";
  QTest::newRow("highlighting") << "RemoveHighlighting1" << "Remove highlighting" << "AdvTabSheet7";
  QTest::newRow("word count") << "WordCount2" << "Word Count" << "AdvTabSheet5";
  QTest::newRow("letter count") << "LetterCount1" << "Letter Count" << "AdvTabSheet6";
  QTest::newRow("replace text") << "FindReplaceText1" << "Find/Replace Text" << "AdvTabSheet8";
  QTest::newRow("text and font") << "FindReplaceTextandFont1" << "Find/Replace Text and Font"
                                 << "AdvTabSheet9";
}

void RunPagesTest::addingEachKindShowsItsSheet() {
  QFETCH(QString, item);
  QFETCH(QString, caption);
  QFETCH(QString, sheet);
  AddTask(qPrintable(item));
  QCOMPARE(TaskCaptions(), QStringList{caption});
  QCOMPARE(Find<QListWidget>("ListBox1")->currentRow(), 0);
  QCOMPARE(ActiveSheet(), sheet);
  QVERIFY(Find<QWidget>(qPrintable(sheet))->isVisible());
  QCOMPARE(form().windowTitle(), QString("Plenword - 2.Word Tasks"));
}

void RunPagesTest::startFollowsTheTaskList() {
  QVERIFY(Start()->toolTip().contains("2.Word Tasks"));  // says why it is greyed
  AddTask("WordCount2");
  AddTask("LetterCount1");
  QVERIFY(Start()->isEnabled());
  QVERIFY(Start()->toolTip().startsWith("Run every task"));  // now says what it does

  // Deleting asks through the window's one box seam; No keeps the task.
  auto* list = Find<QListWidget>("ListBox1");
  auto* remove = Find<QAbstractButton>("AdvGlowButton8");
  seams->answers = {QMessageBox::No};
  QTest::mouseClick(remove, Qt::LeftButton);
  QCOMPARE(seams->boxes.size(), 1);
  QCOMPARE(seams->boxes[0].caption, QString("Confirm"));
  QCOMPARE(seams->boxes[0].text, QString("Are you sure to delete selected task ?"));
  QCOMPARE(seams->boxes[0].icon, QMessageBox::Question);
  QCOMPARE(list->count(), 2);

  QTest::mouseClick(remove, Qt::LeftButton);  // Yes, the default
  QCOMPARE(TaskCaptions(), QStringList{"Word Count"});
  QVERIFY(Start()->isEnabled());
  list->setCurrentRow(0);
  QTest::mouseClick(remove, Qt::LeftButton);
  QVERIFY(TaskCaptions().isEmpty());
  QVERIFY(!Start()->isEnabled());
  QVERIFY(!Start()->toolTip().isEmpty());
  QCOMPARE(seams->boxes.size(), 3);
}

void RunPagesTest::listWithNothingSelectedShowsItsPage() {
  AddTask("WordCount2");
  ShowPage(kLogPosition);
  Find<QListWidget>("ListBox1")->clearSelection();
  QCOMPARE(ActivePosition(), kTasksPosition);
  QCOMPARE(form().windowTitle(), QString("Plenword - 2.Word Tasks"));
}

// Start and Preview say why they would run for nothing, and run nothing: no word processor
// is started, no report is made, the page stays.
void RunPagesTest::startSaysWhyItRunsNothing_data() {
  QTest::addColumn<bool>("checked");
  QTest::addColumn<QString>("findText");
  QTest::addColumn<QString>("message");
  QTest::newRow("nothing to find")
      << true << ""
      << "Task 2 (\"Find/Replace Text\") has no text to find. Type it under \"Text To Find\" "
         "on \"2.Word Tasks\", or delete the task.";
}

void RunPagesTest::startSaysWhyItRunsNothing() {
  QFETCH(bool, checked);
  QFETCH(QString, findText);
  QFETCH(QString, message);
  WriteFile(tree.path(), "a.docx", "a");
  Search(tree.path(), "*.docx");
  if (!checked) QTest::mouseClick(Find<QAbstractButton>("buttonUnCheckAll"), Qt::LeftButton);
  AddTask("WordCount2");
  AddTask("FindReplaceText1");
  if (!findText.isEmpty()) TypeInto("editToFindText", findText);
  for (const char* button : {"buttonStart", "buttonPreview"}) {
    seams->boxes.clear();
    ShowPage(kProcessPosition);
    QTest::mouseClick(Find<QAbstractButton>(button), Qt::LeftButton);
    QCOMPARE(seams->boxes.size(), 1);
    QCOMPARE(seams->boxes[0].caption, QApplication::applicationDisplayName());
    QCOMPARE(seams->boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seams->boxes[0].text, message);
    QVERIFY(word->Calls().empty());
    QCOMPARE(ActivePosition(), kProcessPosition);
    QVERIFY(Find<QTextEdit>("RichReport")->toPlainText().isEmpty());
    QVERIFY(Start()->isEnabled());
  }
  // Put right, the run goes.
  if (!checked) QTest::mouseClick(Find<QAbstractButton>("buttonCheckAll"), Qt::LeftButton);
  if (findText.isEmpty()) {
    Find<QListWidget>("ListBox1")->setCurrentRow(1);
    TypeInto("editToFindText", "x");
  }
  seams->boxes.clear();
  ClickStart();
  QVERIFY(seams->boxes.isEmpty());
  QCOMPARE(ActivePosition(), kLogPosition);
}

void RunPagesTest::runFromSearchToReport() {
  WriteFile(tree.path(), "b.docx", "b");
  WriteFile(tree.path(), "sub/a.docx", "a");
  WriteFile(tree.path(), "sub/skipped.docx", "s");
  WriteFile(tree.path(), "notes.txt", "n");
  Search(tree.path(), "*.docx");
  auto* rows = Find<QTreeWidget>("listFiles");
  QCOMPARE(rows->topLevelItemCount(), 3);
  QCOMPARE(rows->topLevelItem(2)->text(0), QString("skipped.docx"));
  rows->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
  Find<QLineEdit>("editPassword")->setText("secret");

  AddTask("FindReplaceText1");
  TypeInto("editToFindText", "colour");
  TypeInto("editReplaceWithText", "color");
  AddTask("WordCount2");
  AddTask("LetterCount1");
  QCOMPARE(TaskCaptions(), (QStringList{"Find/Replace Text", "Word Count", "Letter Count"}));
  // Each entry's tooltip gives its values, following the edits.
  QCOMPARE(Find<QListWidget>("ListBox1")->item(0)->toolTip(),
           QString("Find: \"colour\"\nReplace with: \"color\""));
  word->Script("Word.ActiveDocument ComputeStatistics(0)", automation::Variant(int32_t{12}));
  word->Script("Word.ActiveDocument ComputeStatistics(3)", automation::Variant(int32_t{60}));

  // What the window shows while the word processor works.
  QStringList during;
  int lastSelected = -1;
  word->onCall = [&](const std::string& line) {
    if (line.rfind("Word.Documents call Open", 0) == 0) lastSelected = rows->indexOfTopLevelItem(rows->currentItem());
    if (line.find("call SaveAs") == std::string::npos) return;
    during << QString("%1 %2 %3 %4")
                  .arg(Start()->isEnabled() ? "enabled" : "disabled")
                  .arg(Find<QWidget>("CircularProgress")->isEnabled() ? "spinning" : "still")
                  .arg(Find<QLabel>("labelProcessing")->isVisible() ? "processing" : "-")
                  .arg(QApplication::overrideCursor() ? "hourglass" : "arrow");
  };
  ClickStart();

  QCOMPARE(during, QStringList(2, "disabled spinning processing hourglass"));
  QCOMPARE(lastSelected, 1);  // the row being processed is the selected one
  const std::vector<std::string> calls = word->Calls();
  QCOMPARE(Count(calls, "Word.Documents call Open(FileName:=str:\"" + (tree.path() + "/sub/a.docx").toStdString() +
                            "\"&, PasswordDocument:=str:\"secret\"&, ConfirmConversions:=bool:0, "
                            "AddToRecentFiles:=bool:0, WritePasswordDocument:=str:\"secret\"&, "
                            "NoEncodingDialog:=bool:-1)"),
           1);
  QCOMPARE(Count(calls, "Word.Documents call Open(FileName:=str:\"" + (tree.path() + "/b.docx").toStdString() +
                            "\"&, PasswordDocument:=str:\"secret\"&, ConfirmConversions:=bool:0, "
                            "AddToRecentFiles:=bool:0, WritePasswordDocument:=str:\"secret\"&, "
                            "NoEncodingDialog:=bool:-1)"),
           1);
  QCOMPARE(Count(calls, "Word.Selection.Find put Text(str:\"colour\"&)"), 2);
  QCOMPARE(Count(calls, "Word.Selection.Find.Replacement put Text(str:\"color\"&)"), 2);
  QCOMPARE(Count(calls, "Word call Quit(int:0, error:0x80020004&, error:0x80020004&)"), 1);

  // Then "4. Log" at position 5 holds the report, and the run page is idle again. With a
  // password, it ends with what the run did to the documents' protection.
  QCOMPARE(ActivePosition(), kLogPosition);
  QCOMPARE(form().windowTitle(), QString("Plenword - 4. Log"));
  const QStringList report = ReportLines();
  QCOMPARE(report.size(), 8);
  QVERIFY2(QRegularExpression("^Date / Time\\.{20}: \\S").match(report[0]).hasMatch(), qPrintable(report[0]));
  QCOMPARE(report.mid(1), (QStringList{"Word/letters count summary.....:", "",
                                       "a.docx.........................:12 / 60",
                                       "b.docx.........................:12 / 60", "",
                                       "Totals: 24 words and 120 letters in 2 documents",
                                       "0 documents newly protected with the password; not known for 2 "
                                       "documents (the word processor does not tell)"}));
  QVERIFY(Start()->isEnabled());
  QVERIFY(!Find<QWidget>("CircularProgress")->isEnabled());
  QVERIFY(Find<QLabel>("labelProcessing")->isHidden());
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  // The one box: the password question, answered Yes. The recording word processor tells
  // nothing from the files, as Word does not.
  QCOMPARE(seams->boxes.size(), 1);
  QCOMPARE(seams->boxes[0].caption, QString("Confirm"));
  QVERIFY2(seams->boxes[0].text.contains("recording cannot tell before the run which of the 2 checked "
                                         "documents are protected now"),
           qPrintable(seams->boxes[0].text));
}

// Start with a password asks first, once, as the program's other questions do; No runs
// nothing. A preview, and a run without a password, ask nothing.
void RunPagesTest::passwordStartAsksFirstAndNoRunsNothing() {
  WriteFile(tree.path(), "a.docx", "a");
  WriteFile(tree.path(), "b.docx", "b");
  WriteFile(tree.path(), "c.docx", "c");
  Search(tree.path(), "*.docx");
  Find<QTreeWidget>("listFiles")->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  Find<QLineEdit>("editPassword")->setText("secret");
  AddTask("WordCount2");
  ShowPage(kProcessPosition);

  seams->answers << QMessageBox::No;
  ClickStart();
  QCOMPARE(seams->boxes.size(), 1);
  const ui::BoxRequest& box = seams->boxes[0];
  QCOMPARE(box.caption, QString("Confirm"));
  QCOMPARE(box.icon, QMessageBox::Question);
  QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
  QCOMPARE(box.defaultButton, QMessageBox::Yes);
  QCOMPARE(box.escapeButton, QMessageBox::No);
  QCOMPARE(box.text, QString("Every document the run saves will be saved with the password.\n"
                             "recording cannot tell before the run which of the 2 checked documents "
                             "are protected now: any of them may become protected.\n\n"
                             "Start the run?"));
  QVERIFY(word->Calls().empty());  // no word processor was even started
  QCOMPARE(ActivePosition(), kProcessPosition);
  QVERIFY(Find<QTextEdit>("RichReport")->toPlainText().isEmpty());
  QVERIFY(Start()->isEnabled());
  QCOMPARE(QApplication::overrideCursor(), nullptr);

  QTest::mouseClick(Find<QAbstractButton>("buttonPreview"), Qt::LeftButton);
  QCOMPARE(seams->boxes.size(), 1);
  QCOMPARE(ActivePosition(), kLogPosition);
  QCOMPARE(Count(word->Calls(), "Word call Quit(int:0, error:0x80020004&, error:0x80020004&)"), 1);

  Find<QLineEdit>("editPassword")->clear();
  ClickStart();
  QCOMPARE(seams->boxes.size(), 1);
  QCOMPARE(ReportLines().last(), QString("Totals: 0 words and 0 letters in 2 documents"));
}

void RunPagesTest::runShowsWhateverPageStandsAtPosition5() {
  AddTask("WordCount2");
  auto* pager = Find<ui::OfficePager>("AdvOfficePager1");
  pager->MovePage(7, 5);  // "Options" dragged onto "4. Log"
  ClickStart();
  QCOMPARE(ActivePosition(), kLogPosition);
  QCOMPARE(form().windowTitle(), QString("Plenword - Options"));
  QCOMPARE(ReportLines().last(), QString("Totals: 0 words and 0 letters in 0 documents"));
}

void RunPagesTest::runWithoutAWordProcessorShowsTheErrorBox() {
  automation::UnregisterProvider(kProgId, kRecording);
  AddTask("WordCount2");
  ClickStart();
  QCOMPARE(seams->boxes.size(), 1);
  const ui::BoxRequest& box = seams->boxes[0];
  QCOMPARE(box.caption, QApplication::applicationDisplayName());
  QCOMPARE(box.icon, QMessageBox::Critical);
  QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QVERIFY2(box.text.contains(kProgId), qPrintable(box.text));
  QVERIFY(box.text.endsWith('.'));
  // No report and no page change; the page is ready for another try.
  QCOMPARE(ActivePosition(), kProcessPosition);
  QVERIFY(Find<QTextEdit>("RichReport")->toPlainText().isEmpty());
  QVERIFY(Start()->isEnabled());
  QVERIFY(!Find<QWidget>("CircularProgress")->isEnabled());
  QVERIFY(Find<QLabel>("labelProcessing")->isHidden());
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// "Engine" on the Options page: an engine this program cannot reach (none is registered
// here) stops the run at its start with the error box; the word processor the automatic
// choice would use is never asked.
void RunPagesTest::aChosenEngineThatCannotStartTouchesNothing() {
  auto* engines = Find<QComboBox>("comboEngine");
  engines->setCurrentIndex(engines->findData(QString("libreoffice")));
  AddTask("WordCount2");
  ClickStart();
  QCOMPARE(seams->boxes.size(), 1);
  QVERIFY2(seams->boxes[0].text.contains("LibreOffice cannot be used"), qPrintable(seams->boxes[0].text));
  QVERIFY(word->Calls(true).empty());
  QVERIFY(Start()->isEnabled());
  engines->setCurrentIndex(engines->findData(QString("auto")));
}

void RunPagesTest::editorErrorGoesToTheStandardErrorBox() {
  AddTask("FindFontsizeandreplace2");
  TypeInto("editFindSizeReplace", "1x");
  QCOMPARE(seams->boxes.size(), 1);
  QCOMPARE(seams->boxes[0].caption, QApplication::applicationDisplayName());
  QCOMPARE(seams->boxes[0].text, QString("'1x' is not a valid floating point value."));
  QCOMPARE(seams->boxes[0].icon, QMessageBox::Critical);
}

void RunPagesTest::reportIsSavedThroughTheSaveDialog() {
  AddTask("WordCount2");
  ClickStart();
  const QString chosen = tree.path() + "/report";
  seams->saveAnswers = {chosen};
  QTest::mouseClick(Find<QAbstractButton>("AdvGlowButton10"), Qt::LeftButton);
  QCOMPARE(seams->saveFilters, QStringList{"RTF (*.rtf)"});
  QFile saved(chosen + ".rtf");
  QVERIFY(saved.open(QIODevice::ReadOnly));
  const QByteArray rtf = saved.readAll();
  QVERIFY(rtf.startsWith("{\\rtf1"));
  QVERIFY(rtf.contains("Totals: 0 words and 0 letters in 0 documents"));
  QVERIFY(seams->boxes.isEmpty());
  // The next save dialog opens where this report went.
  QCOMPARE(ui::SaveFileChooser::StartFolder(), QFileInfo(chosen).absolutePath());
}

// A document row of the changes table opens its document on a double click or Enter, and
// its folder or newest backup from its context menu; the totals stand for no document.
void RunPagesTest::changesTableOpensItsDocumentsFoldersAndBackups() {
  WriteFile(tree.path(), "a.docx", "a");
  WriteFile(tree.path(), "sub/b.docx", "b");
  Search(tree.path(), "*.docx");
  AddTask("WordCount2");
  ClickStart();
  auto* table = Find<QTableWidget>("tableChanges");
  QCOMPARE(table->item(0, 0)->text(), QString("a.docx"));
  QCOMPARE(table->item(1, 0)->text(), QString("b.docx"));
  const QString a = tree.path() + "/a.docx";
  const QString b = tree.path() + "/sub/b.docx";
  DoubleClick(table->viewport(), table->visualItemRect(table->item(0, 0)).center());
  QCOMPARE(seams->opened, QList<QUrl>{QUrl::fromLocalFile(a)});
  table->setCurrentCell(1, 0);
  QTest::keyClick(table, Qt::Key_Return);
  QCOMPARE(seams->opened.last(), QUrl::fromLocalFile(b));

  WriteFile(tree.path(), "sub/old_b.docx", "backup");
  auto* menu = Find<QMenu>("menuChanges");
  auto* backup = menu->findChild<QAction*>("OpenBackup2");
  const auto menuOn = [&](int row) {
    emit table->customContextMenuRequested(table->visualItemRect(table->item(row, 0)).center());
    const bool shown = QTest::qWaitFor([&] { return menu->isVisible(); }, 1000);
    menu->close();
    return shown;
  };
  QVERIFY(menuOn(0));
  QVERIFY(!backup->isVisible());
  menu->findChild<QAction*>("OpenFolder2")->trigger();
  QCOMPARE(seams->opened.last(), QUrl::fromLocalFile(tree.path()));
  QVERIFY(menuOn(1));
  QVERIFY(backup->isVisible());
  backup->trigger();
  QCOMPARE(seams->opened.last(), QUrl::fromLocalFile(tree.path() + "/sub/old_b.docx"));
  menu->findChild<QAction*>("OpenDocument1")->trigger();
  QCOMPARE(seams->opened.last(), QUrl::fromLocalFile(b));
  QVERIFY(!menuOn(table->rowCount() - 1));  // the totals
  QCOMPARE(seams->opened.size(), 5);
  QVERIFY(seams->boxes.isEmpty());
}

void RunPagesTest::taskListSavedHereRunsOnTheCommandLine() {
  AddTask("FindReplaceText1");
  TypeInto("editToFindText", "colour");
  TypeInto("editReplaceWithText", "color");
  AddTask("WordCount2");
  seams->saveAnswers = {tree.path() + "/my tasks"};
  QTest::mouseClick(Find<QAbstractButton>("buttonSaveTasks"), Qt::LeftButton);
  QCOMPARE(seams->saveFilters, QStringList{"Task lists (*.json)"});
  const QString file = tree.path() + "/my tasks.json";
  QVERIFY(QFile::exists(file));
  QVERIFY(seams->boxes.isEmpty());

  // plenwick-batch takes the file as it is and lists the tasks it read.
  QProcess batch;
  QVERIFY(QDir(tree.path()).mkpath("empty"));
  batch.start(PLENWICK_BATCH, {"--tasks", file, tree.path() + "/empty"});
  QVERIFY(batch.waitForFinished(30000));
  QVERIFY2(batch.exitCode() == 0, batch.readAllStandardError().constData());
  QVERIFY(batch.readAllStandardOutput().contains("in 0 documents"));
  QProcess broken;
  WriteFile(tree.path(), "broken.json", "[{\"kind\": \"tkReplaceText\", \"FindText\": 7}]");
  broken.start(PLENWICK_BATCH, {"--tasks", tree.path() + "/broken.json", tree.path()});
  QVERIFY(broken.waitForFinished(30000));
  QCOMPARE(broken.exitCode(), 2);  // the same reader refuses what is at fault
}

void RunPagesTest::taskListWrittenForTheCommandLineOpensHere() {
  WriteFile(tree.path(), "cli.json",
            R"([{"kind": "tkReplaceText", "FindText": "cat", "ReplaceText": "dog"},
                {"kind": 3, "IncludeNotes": true}])");
  AddTask("LetterCount1");
  seams->openAnswers = {tree.path() + "/cli.json"};
  seams->answers = {QMessageBox::Yes};
  QTest::mouseClick(Find<QAbstractButton>("buttonOpenTasks"), Qt::LeftButton);
  QCOMPARE(seams->boxes.size(), 1);  // the list was not empty: asked first
  QCOMPARE(seams->boxes[0].caption, QString("Confirm"));
  QCOMPARE(TaskCaptions(), (QStringList{"Find/Replace Text", "Word Count"}));
  auto* list = Find<QListWidget>("ListBox1");
  QCOMPARE(list->item(0)->toolTip(), QString("Find: \"cat\"\nReplace with: \"dog\""));
  QCOMPARE(list->item(1)->toolTip(), QString("Footnotes and endnotes counted"));
  QVERIFY(Start()->isEnabled());
  // No, and the list stays.
  seams->openAnswers = {tree.path() + "/cli.json"};
  seams->answers = {QMessageBox::No};
  AddTask("LetterCount1");
  QTest::mouseClick(Find<QAbstractButton>("buttonOpenTasks"), Qt::LeftButton);
  QCOMPARE(TaskCaptions(), (QStringList{"Find/Replace Text", "Word Count", "Letter Count"}));
}

void RunPagesTest::taskListAtFaultLeavesTheListAsItWas() {
  AddTask("WordCount2");
  const struct {
    const char* content;
    const char* mentions;
  } cases[] = {
      {R"([{"kind": "tkWordCount"}, {"kind": "tkShout"}])", "task 2 of 2: unknown kind \"tkShout\""},
      {R"([{"kind": "tkSetFontSize", "Size": "big"}])", "\"Size\" must be a number"},
      {"[{\"kind\": ", "not valid JSON"},
  };
  for (const auto& c : cases) {
    WriteFile(tree.path(), "bad.json", c.content);
    seams->openAnswers = {tree.path() + "/bad.json"};
    seams->boxes.clear();
    QTest::mouseClick(Find<QAbstractButton>("buttonOpenTasks"), Qt::LeftButton);
    QCOMPARE(seams->boxes.size(), 1);  // the error only: no question for a list at fault
    QCOMPARE(seams->boxes[0].icon, QMessageBox::Critical);
    QVERIFY2(seams->boxes[0].text.contains(c.mentions), qPrintable(seams->boxes[0].text));
    QCOMPARE(TaskCaptions(), QStringList{"Word Count"});
  }
}

void RunPagesTest::stopEndsTheRunAfterTheCurrentDocument() {
  for (const char* name : {"a.docx", "b.docx", "c.docx", "d.docx"}) WriteFile(tree.path(), name, "x");
  Search(tree.path(), "*.docx");
  AddTask("WordCount2");
  word->Script("Word.ActiveDocument ComputeStatistics(0)", automation::Variant(int32_t{5}));
  QStringList during;
  int saves = 0;
  word->onCall = [&](const std::string& line) {
    if (line.find("call SaveAs") == std::string::npos) return;
    during << QString("%1 %2 %3")
                  .arg(Find<QAbstractButton>("buttonStop")->isEnabled() ? "stop" : "-")
                  .arg(Find<QWidget>("AdvOfficePage3")->isEnabled() ? "list open" : "list locked")
                  .arg(Find<QWidget>("tasksPage")->isEnabled() ? "tasks open" : "tasks locked");
    if (++saves == 2) QTest::mouseClick(Find<QAbstractButton>("buttonStop"), Qt::LeftButton);
  };
  ClickStart();

  QCOMPARE(during, QStringList(2, "stop list locked tasks locked"));
  QCOMPARE(Count(word->Calls(), "Word call Quit(int:0, error:0x80020004&, error:0x80020004&)"), 1);
  int opens = 0;
  for (const auto& line : word->Calls()) opens += line.rfind("Word.Documents call Open", 0) == 0;
  QCOMPARE(opens, 2);
  QCOMPARE(ActivePosition(), kLogPosition);
  QCOMPARE(ReportLines().mid(3), (QStringList{"a.docx.........................:5 / unknown",
                                              "b.docx.........................:5 / unknown", "",
                                              "Totals: 10 words and 0 letters in 2 documents",
                                              "The run was stopped after 2 of 4 documents"}));
  QCOMPARE(Find<QLabel>("labelCount")->text(), QString("2 of 4 documents"));
  QCOMPARE(Find<QLabel>("labelFailed")->text(), QString("Failed: 0"));
  QCOMPARE(Find<QLabel>("labelEngine")->text(), QString("Engine: recording, the first engine available"));
  QVERIFY(!Find<QAbstractButton>("buttonStop")->isEnabled());
  QVERIFY(Find<QWidget>("AdvOfficePage3")->isEnabled());
  QVERIFY(Find<QWidget>("tasksPage")->isEnabled());
  QVERIFY(Start()->isEnabled());
  QVERIFY(seams->boxes.isEmpty());
}

void RunPagesTest::closeDuringARunAsksToStopAndClose() {
  for (const char* name : {"a.docx", "b.docx", "c.docx"}) WriteFile(tree.path(), name, "x");
  Search(tree.path(), "*.docx");
  AddTask("WordCount2");
  // The first Close is answered No and the run goes on; the second Yes.
  seams->answers = {QMessageBox::No, QMessageBox::Yes};
  int saves = 0;
  word->onCall = [&](const std::string& line) {
    if (line.find("call SaveAs") != std::string::npos && ++saves <= 2) {
      QTest::mouseClick(Find<QAbstractButton>("AdvGlowButton1"), Qt::LeftButton);  // Close
    }
  };
  ClickStart();
  QCOMPARE(seams->boxes.size(), 2);
  QCOMPARE(seams->boxes[0].caption, QString("Confirm"));
  QCOMPARE(seams->boxes[0].text,
           QString("A run is in progress. Stop the run and close?\n\nThe run stops after the documents "
                   "being processed, and its report is kept in the run history:\n%1")
               .arg(QDir::toNativeSeparators(HistoryFolder())));
  int opens = 0;
  for (const auto& line : word->Calls()) opens += line.rfind("Word.Documents call Open", 0) == 0;
  QCOMPARE(opens, 2);  // c.docx was not reached
  QCOMPARE(Count(word->Calls(), "Word call Quit(int:0, error:0x80020004&, error:0x80020004&)"), 1);
  QTRY_VERIFY(!form().isVisible());
  // What the stopped run did is in the history.
  const auto runs = history::ListRuns(HistoryFolder().toStdString());
  QCOMPARE(runs.size(), size_t(1));
  QVERIFY(runs[0].manifest.has_value());
  QCOMPARE(runs[0].manifest->saved.size(), size_t(2));
  QCOMPARE(QString::fromStdString(history::ReadRun(runs[0].folder).report.back()),
           QString("The run was stopped after 2 of 3 documents"));
}

}  // namespace plenwick::testing

