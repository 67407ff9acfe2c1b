#include "safety_run_test.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTableWidget>
#include <QTreeWidget>

#include <filesystem>

#include "../support/owner_file_bytes.h"
#include "../support/read_only_folder.h"
#include "ui/pages/process_page.h"
#include "ui/remembered_settings.h"

namespace plenwick::testing {

namespace {

const QString kCorpus = QStringLiteral(PLENWICK_CORPUS_DIR "/docx/");
// "No lists in this document." and three paragraphs that say "document" three times.
const char* const kBasic = "docx2python__tests__resources__basic.docx";
const char* const kParagraphs = "docx2python__tests__resources__created-in-pages-paragraphs-only.docx";
constexpr int kOptionsPosition = 7;

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Copy(const QString& from, const QString& to) {
  QVERIFY2(QFile::copy(from, to), qPrintable(to));
  QVERIFY(QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner));
}

QStringList Row(QTableWidget* table, int row) {
  QStringList cells;
  for (int c = 0; c < table->columnCount(); ++c) cells << table->item(row, c)->text();
  return cells;
}

}  // namespace

void SafetyRunTest::init() {
  QVERIFY(tree.isValid());
  OpenWindow();
}

void SafetyRunTest::cleanup() {
  CloseWindow();
  QDir(tree.path()).removeRecursively();
  QDir().mkpath(tree.path());
}

void SafetyRunTest::keepEarlierBackupsKeepsEveryGenerationAndIsRemembered() {
  const QString doc = tree.path() + "/basic.docx";
  Copy(kCorpus + kBasic, doc);
  ShowPage(kOptionsPosition);
  auto* keep = Find<QCheckBox>("checkKeepBackups");
  QCOMPARE(keep->text(), QString("Keep earlier backups"));
  QVERIFY(!keep->isChecked());
  QTest::mouseClick(keep, Qt::LeftButton, {}, QPoint(6, keep->height() / 2));
  QVERIFY(keep->isChecked());

  Search(tree.path(), "basic.docx");
  AddTask("FindReplaceText1");
  TypeInto("editToFindText", "document");
  TypeInto("editReplaceWithText", "paper");
  ShowPage(kProcessPosition);
  auto* backup = Find<QCheckBox>("checkboxBackup");
  QTest::mouseClick(backup, Qt::LeftButton, {}, QPoint(6, backup->height() / 2));
  QList<QByteArray> versions;
  for (const char* to : {"sheet", "leaf"}) {
    versions << ReadFile(doc);
    ClickStart();
    QVERIFY(seams->boxes.isEmpty());
    QVERIFY(ReadFile(doc) != versions.last());
    // The next run replaces what this one wrote.
    ShowPage(kTasksPosition);
    TypeInto("editToFindText", versions.size() == 1 ? "paper" : "sheet");
    TypeInto("editReplaceWithText", to);
    ShowPage(kProcessPosition);
  }
  QCOMPARE(ReadFile(tree.path() + "/old_basic.docx"), versions[0]);
  QCOMPARE(ReadFile(tree.path() + "/old_2_basic.docx"), versions[1]);

  // Remembered like the other settings.
  const QString file = tree.filePath("settings.conf");
  {
    QSettings settings(file, QSettings::IniFormat);
    ui::RememberSettings(form(), settings);
  }
  CloseWindow();
  OpenWindow();
  QVERIFY(!Find<QCheckBox>("checkKeepBackups")->isChecked());
  QSettings settings(file, QSettings::IniFormat);
  ui::RestoreSettings(form(), settings);
  QVERIFY(Find<QCheckBox>("checkKeepBackups")->isChecked());
  QVERIFY(Find<ui::ProcessPage>("processPage")->KeepEarlierBackups());
}

void SafetyRunTest::openAndReadOnlyDocumentsFailAndTheirChangesStayOutOfTheTotals() {
  const QString basic = tree.path() + "/basic.docx";
  const QString open = tree.path() + "/open.docx";
  Copy(kCorpus + kBasic, basic);
  Copy(kCorpus + kBasic, open);
  // Word has open.docx open: its owner file stands beside it.
  const std::string owner = WordOwnerFileBytes("Jane Doe", u"Jane Doe");
  WriteFile(tree.path(), "~$open.docx", QByteArray(owner.data(), qsizetype(owner.size())));
  // A document in a folder that cannot be written: it is read and changed, not saved.
  const QByteArray paragraphs = ReadFile(kCorpus + kParagraphs);
  ReadOnlyFolder locked(std::filesystem::path(tree.path().toStdString()) / "locked",
                        {{"paragraphs.docx", paragraphs.toStdString()}});
  if (!locked.ok()) QSKIP("no way to make a read-only folder here");
  const QByteArray openBefore = ReadFile(open);

  Search(tree.path(), "*.docx");
  auto* rows = Find<QTreeWidget>("listFiles");
  QCOMPARE(rows->topLevelItemCount(), 3);  // the owner file is no document
  AddTask("FindReplaceText1");
  TypeInto("editToFindText", "document");
  TypeInto("editReplaceWithText", "paper");
  ClickStart();
  QVERIFY(seams->boxes.isEmpty());

  const QString report = ReportLines().join('\n');
  QVERIFY2(report.contains("failed: The document is open in Word by Jane Doe (owner file ~$open.docx); "
                           "it was left as it is"),
           qPrintable(report));
  QVERIFY2(report.contains("failed: The document cannot be saved: its folder " + tree.path() +
                           "/locked cannot be written; it was left as it is"),
           qPrintable(report));
  QCOMPARE(ReadFile(open), openBefore);
  QCOMPARE(ReadFile(tree.path() + "/locked/paragraphs.docx"), paragraphs);

  // One row per document; the totals hold basic.docx's one change, the locked
  // document's three stand apart.
  auto* table = Find<QTableWidget>("tableChanges");
  QCOMPARE(table->rowCount(), 5);
  QCOMPARE(Row(table, 0), (QStringList{"basic.docx", "1"}));
  QCOMPARE(Row(table, 1), (QStringList{"open.docx", ""}));
  QCOMPARE(Row(table, 2), (QStringList{"paragraphs.docx", "3 (not saved)"}));
  QCOMPARE(Row(table, 3), (QStringList{"Totals", "1"}));
  QCOMPARE(Row(table, 4), (QStringList{"Not saved (failed)", "3 (not saved)"}));
  QVERIFY(table->item(2, 0)->font().italic());
  QVERIFY(table->item(2, 0)->toolTip().contains("not in the totals"));
  QVERIFY(!table->item(0, 0)->font().italic());
}

}  // namespace plenwick::testing
