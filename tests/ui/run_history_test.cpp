// The run history in the real window: Close during a run keeps showing progress and keeps
// the run's report, "Earlier runs…" opens a recorded run and "Undo this run" puts back
// what it saved, and the number of runs kept is a remembered setting.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTimer>

#include <fstream>

#include "history/run_list.h"
#include "run_pages_test.h"
#include "ui/pages/log_page.h"
#include "ui/remembered_settings.h"

namespace plenwick::testing {

namespace {

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

}  // namespace

QString RunPagesTest::HistoryFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/runs";
}

void RunPagesTest::closeDuringARunKeepsShowingProgressAndKeepsTheReport() {
  for (int i = 0; i < 8; ++i) WriteFile(tree.path(), QString("%1.docx").arg(i), "x");
  Search(tree.path(), "*.docx");
  AddTask("WordCount2");
  seams->answers = {QMessageBox::NoButton};  // the real question, answered below
  QMessageBox* question = nullptr;
  QString asked;
  QList<int> progressWhileAsked;
  int saves = 0;
  word->onCall = [&](const std::string& line) {
    if (line.find("call SaveAs") == std::string::npos) return;
    if (++saves == 1) {
      QTest::mouseClick(Find<QAbstractButton>("AdvGlowButton1"), Qt::LeftButton);  // Close
      question = form().findChild<QMessageBox*>();
      if (question) asked = question->text();
      return;
    }
    if (!question || !question->isVisible()) return;
    // The run goes on under the open question, and the page follows it.
    progressWhileAsked << Find<QProgressBar>("Progress1")->value();
    if (saves == 4) question->button(QMessageBox::Yes)->click();
  };
  ClickStart();

  QCOMPARE(progressWhileAsked, (QList<int>{2, 3, 4}));
  QVERIFY2(asked.contains(QDir::toNativeSeparators(HistoryFolder())), qPrintable(asked));
  int opens = 0;
  for (const auto& line : word->Calls()) opens += line.rfind("Word.Documents call Open", 0) == 0;
  QCOMPARE(opens, 4);  // stopped after the document in progress
  QTRY_VERIFY(!form().isVisible());
  const auto runs = history::ListRuns(HistoryFolder().toStdString());
  QCOMPARE(runs.size(), size_t(1));
  const history::OpenedRun run = history::ReadRun(runs[0].folder);
  QCOMPARE(run.manifest.saved.size(), size_t(4));
  QCOMPARE(run.results.size(), size_t(4));
  QCOMPARE(QString::fromStdString(run.report.back()), QString("The run was stopped after 4 of 8 documents"));
}

void RunPagesTest::earlierRunIsOpenedAndUndonePuttingBackWhatItSaved() {
  for (const char* name : {"a.docx", "b.docx", "c.docx"}) WriteFile(tree.path(), name, "as it was");
  Search(tree.path(), "*.docx");
  // A task that changes documents: only a document a task changed gets a backup.
  AddTask("SetFullFontSize2");
  // The recording word processor writes nothing: the save is simulated.
  word->onCall = [&](const std::string& line) {
    const auto at = line.find("call SaveAs(str:\"");
    if (at == std::string::npos) return;
    const auto start = at + 17;
    std::ofstream(line.substr(start, line.find('"', start) - start), std::ios::trunc) << "as the run left it";
  };
  Find<QCheckBox>("checkboxBackup")->setChecked(true);
  ClickStart();
  const QStringList firstReport = ReportLines();
  QVERIFY(Find<QAbstractButton>("buttonUndoRun")->isEnabled());
  // A second run without backups; then someone changes b.docx.
  word->onCall = nullptr;
  Find<QCheckBox>("checkboxBackup")->setChecked(false);
  ClickStart();
  WriteFile(tree.path(), "b.docx", "changed later");

  // "Earlier runs…" lists both, newest first; the first run's report comes back.
  QStringList listed;
  QTimer::singleShot(0, this, [&] {
    const QDeadlineTimer deadline(5000);
    QDialog* dialog = nullptr;
    while (!dialog && !deadline.hasExpired()) {
      QApplication::processEvents();
      dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    }
    if (!dialog) return;
    auto* list = dialog->findChild<QListWidget*>("listEarlierRuns");
    for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
    list->setCurrentRow(1);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
  });
  QTest::mouseClick(Find<QAbstractButton>("buttonEarlierRuns"), Qt::LeftButton);
  QCOMPARE(listed.size(), 2);
  QVERIFY2(listed[1].endsWith("Plenwick: 3 documents, 3 saved"), qPrintable(listed[1]));
  QCOMPARE(ReportLines(), firstReport);

  seams->boxes.clear();
  QTest::mouseClick(Find<QAbstractButton>("buttonUndoRun"), Qt::LeftButton);  // Yes
  QCOMPARE(seams->boxes.size(), 2);
  QCOMPARE(seams->boxes[0].text, QString("Put back the 3 documents this run saved from their backups? A "
                                         "document changed since the run is left as it is; the backups stay."));
  const QString b = tree.path() + "/b.docx";
  QCOMPARE(seams->boxes[1].text, QString("2 documents put back from their backups.\n1 document left as it "
                                         "is:\n  %1: it was changed since the run")
                                     .arg(b));
  QCOMPARE(Bytes(tree.path() + "/a.docx"), QByteArray("as it was"));
  QCOMPARE(Bytes(tree.path() + "/c.docx"), QByteArray("as it was"));
  QCOMPARE(Bytes(b), QByteArray("changed later"));
  QCOMPARE(Bytes(tree.path() + "/old_a.docx"), QByteArray("as it was"));

  // The second run made no backups: it says so, and asks nothing.
  QTimer::singleShot(0, this, [&] {
    const QDeadlineTimer deadline(5000);
    QDialog* dialog = nullptr;
    while (!dialog && !deadline.hasExpired()) {
      QApplication::processEvents();
      dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    }
    if (dialog) dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
  });
  QTest::mouseClick(Find<QAbstractButton>("buttonEarlierRuns"), Qt::LeftButton);
  seams->boxes.clear();
  QTest::mouseClick(Find<QAbstractButton>("buttonUndoRun"), Qt::LeftButton);
  QCOMPARE(seams->boxes.size(), 1);
  QVERIFY2(seams->boxes[0].text.contains("\"Make backup\" was off"), qPrintable(seams->boxes[0].text));
}

void RunPagesTest::runsKeptInTheHistoryAreASettingRemembered() {
  auto* keep = Find<QSpinBox>("spinKeepRuns");
  QCOMPARE(keep->value(), 50);
  keep->setValue(2);
  WriteFile(tree.path(), "a.docx", "x");
  Search(tree.path(), "*.docx");
  AddTask("WordCount2");
  for (int i = 0; i < 3; ++i) ClickStart();
  const auto runs = history::ListRuns(HistoryFolder().toStdString());
  QCOMPARE(runs.size(), size_t(2));
  QCOMPARE(QString::fromStdString(form().findChild<ui::LogPage*>()->ShownRecord()),
           QString::fromStdString(runs[0].folder));

  QTemporaryDir dir;
  const QString file = dir.filePath("plenwick.conf");
  {
    QSettings settings(file, QSettings::IniFormat);
    ui::RememberSettings(form(), settings);
  }
  CloseWindow();
  OpenWindow();
  QCOMPARE(Find<QSpinBox>("spinKeepRuns")->value(), 50);
  QSettings settings(file, QSettings::IniFormat);
  ui::RestoreSettings(form(), settings);
  QCOMPARE(Find<QSpinBox>("spinKeepRuns")->value(), 2);
  QCOMPARE(form().findChild<ui::LogPage*>()->KeepRuns(), 2);
}

}  // namespace plenwick::testing
