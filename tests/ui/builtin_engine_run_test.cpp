// The real window and the built-in engine on copies of corpus documents whose text is
// plain enough that Word's counting rules give one answer: words are runs of
// non-blanks, letters are the characters other than blanks.

#include "builtin_engine_run_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <iterator>

#include <zip.h>

#include "automation/provider_registry.h"
#include "wordml/builtin_engine.h"

namespace plenwick::testing {

namespace {

const QString kCorpus = QStringLiteral(PLENWICK_CORPUS_DIR "/docx/");

struct Sample {
  const char* corpusName;
  const char* copyName;
  // After "document" became "paper" everywhere:
  const char* textAfter;  // the main text, paragraphs joined by "|"
  int words;
  int letters;
};

// Listed in the order the document list shows them (by file name).
const Sample kSamples[] = {
    {"docx2python__tests__resources__basic.docx", "basic.docx", "No lists in this paper.", 5, 19},
    {"docx2python__tests__resources__created-in-pages-paragraphs-only.docx", "sub/paragraphs.docx",
     "This is a paper for testing docx2python module.||This paper contains paragraphs.||"
     "This paper does not contain any bulleted lists.",
     20, 108},
};

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The package part `name`, or empty when the package or the part cannot be read.
QByteArray ReadPart(const QString& package, const char* name) {
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(package).constData(), ZIP_RDONLY, &error);
  if (archive == nullptr) return {};
  QByteArray data;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(archive, name, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
    if (zip_file_t* part = zip_fopen(archive, name, 0)) {
      data.resize(qsizetype(stat.size));
      if (zip_fread(part, data.data(), stat.size) != zip_int64_t(stat.size)) data.clear();
      zip_fclose(part);
    }
  }
  zip_discard(archive);
  return data;
}

// The text of the main story: the text runs of each paragraph, paragraphs joined by "|".
QString MainText(const QByteArray& documentXml) {
  static const QRegularExpression paragraph("<w:p[ >].*?</w:p>|<w:p/>",
                                            QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression run("<w:t(?:\\s[^>]*)?>([^<]*)</w:t>");
  QStringList paragraphs;
  auto it = paragraph.globalMatch(QString::fromUtf8(documentXml));
  while (it.hasNext()) {
    QString text;
    auto runs = run.globalMatch(it.next().captured(0));
    while (runs.hasNext()) text += runs.next().captured(1);
    paragraphs << text;
  }
  return paragraphs.join('|');
}

struct FileState {
  QByteArray bytes;
  QDateTime written;
  bool operator==(const FileState& o) const { return bytes == o.bytes && written == o.written; }
};

// Every file under `root` by its path relative to it.
QMap<QString, FileState> Snapshot(const QString& root) {
  QMap<QString, FileState> files;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[QDir(root).relativeFilePath(path)] = {ReadFile(path),
                                                QFileInfo(path).fileTime(QFile::FileModificationTime)};
  }
  return files;
}

// A report line as the alignment makes it: the name, dots up to column 31, the counts.
QString DocumentLine(const QString& name, int words, int letters) {
  return name + QString(31 - name.size(), '.') + QString(":%1 / %2").arg(words).arg(letters);
}

}  // namespace

void BuiltInEngineRunTest::initTestCase() {
  wordml::RegisterBuiltInEngine();
  QVERIFY(!automation::ProvidersFor("Word.Application").empty());
}

void BuiltInEngineRunTest::init() {
  QVERIFY(tree.isValid());
  for (const Sample& sample : kSamples) {
    const QString copy = tree.path() + "/" + sample.copyName;
    QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
    QVERIFY2(QFile::copy(kCorpus + sample.corpusName, copy), sample.corpusName);
    QVERIFY(QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner));
  }
  OpenWindow();
}

void BuiltInEngineRunTest::cleanup() {
  CloseWindow();
  QDir(tree.path()).removeRecursively();
  QDir().mkpath(tree.path());
}

void BuiltInEngineRunTest::runOverRealDocumentsChangesThemAndCountsThem() {
  Search(tree.path(), "*.docx");
  auto* rows = Find<QTreeWidget>("listFiles");
  QCOMPARE(rows->topLevelItemCount(), int(std::size(kSamples)));

  AddTask("FindReplaceText1");
  TypeInto("editToFindText", "document");
  TypeInto("editReplaceWithText", "paper");
  AddTask("WordCount2");
  AddTask("LetterCount1");
  ShowPage(kProcessPosition);
  auto* backup = Find<QCheckBox>("checkboxBackup");
  QTest::mouseClick(backup, Qt::LeftButton, {}, QPoint(6, backup->height() / 2));
  QVERIFY(backup->isChecked());
  ClickStart();

  for (const ui::BoxRequest& box : seams->boxes) qWarning("box: %s", qPrintable(box.text));
  QVERIFY(seams->boxes.isEmpty());
  QCOMPARE(ActivePosition(), kLogPosition);

  // The report: one line per document with its counts, then the totals.
  QStringList expected{"Word/letters count summary.....:", ""};
  int words = 0, letters = 0;
  for (const Sample& sample : kSamples) {
    expected << DocumentLine(QFileInfo(sample.copyName).fileName(), sample.words, sample.letters);
    words += sample.words;
    letters += sample.letters;
  }
  expected << "" << QString("Totals: %1 words and %2 letters in %3 documents").arg(words).arg(letters).arg(
                        std::size(kSamples));
  const QStringList report = ReportLines();
  QVERIFY2(report.value(0).startsWith("Date / Time....................: "), qPrintable(report.value(0)));
  QCOMPARE(report.mid(1), expected);

  // On disk: each document holds the replaced text and is still a package that opens;
  // its backup holds the original.
  for (const Sample& sample : kSamples) {
    const QString copy = tree.path() + "/" + sample.copyName;
    const QByteArray original = ReadFile(kCorpus + sample.corpusName);
    QVERIFY(ReadFile(copy) != original);
    QCOMPARE(MainText(ReadPart(copy, "word/document.xml")), QString(sample.textAfter));
    const QString backup = QFileInfo(copy).path() + "/old_" + QFileInfo(copy).fileName();
    QCOMPARE(ReadFile(backup), original);
  }
}

void BuiltInEngineRunTest::previewChangesNoFileAndShowsWhatEachTaskWouldChange() {
  Search(tree.path(), "*.docx");
  // The note under the password box shows while a password is filled in.
  auto* password = Find<QLineEdit>("editPassword");
  auto* note = Find<QLabel>("labelPasswordNote");
  QVERIFY(!note->isVisible());
  QTest::keyClicks(password, "pw");
  QVERIFY(note->isVisible());
  QCOMPARE(note->text(), QString("Every processed document will be saved with this password."));

  AddTask("FindReplaceText1");
  TypeInto("editToFindText", "document");
  TypeInto("editReplaceWithText", "paper");
  AddTask("FindReplaceText1");
  TypeInto("editToFindText", "documnet");  // a typo: changes nothing anywhere
  TypeInto("editReplaceWithText", "paper");
  AddTask("WordCount2");
  ShowPage(kProcessPosition);
  auto* backup = Find<QCheckBox>("checkboxBackup");
  QTest::mouseClick(backup, Qt::LeftButton, {}, QPoint(6, backup->height() / 2));
  QVERIFY(backup->isChecked());

  // Old times, so that any write shows.
  for (const Sample& sample : kSamples) {
    QFile file(tree.path() + "/" + sample.copyName);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addYears(-2), QFile::FileModificationTime));
  }
  const auto before = Snapshot(tree.path());
  auto* preview = Find<QAbstractButton>("buttonPreview");
  QVERIFY(preview->isEnabled());
  QTest::mouseClick(preview, Qt::LeftButton);

  for (const ui::BoxRequest& box : seams->boxes) qWarning("box: %s", qPrintable(box.text));
  QVERIFY(seams->boxes.isEmpty());
  QCOMPARE(ActivePosition(), kLogPosition);
  QVERIFY(Snapshot(tree.path()) == before);  // no byte, time, backup or new file
  QVERIFY(preview->isEnabled());
  QVERIFY(Start()->isEnabled());

  const QStringList report = ReportLines();
  QCOMPARE(report.value(0),
           QString("Preview: nothing was changed. No document was saved, backed up or given a password."));
  const int changes = int(report.indexOf("Changes by task:"));
  QVERIFY2(changes > 0, qPrintable(report.join('\n')));
  QCOMPARE(report.mid(changes + 1, 5),
           (QStringList{"1. Find/Replace Text: 4 places",
                        "2. Find/Replace Text: 0 places - changed nothing in any document", "",
                        "A real run would newly protect 2 documents with the password:",
                        "  " + QDir::toNativeSeparators(tree.path() + "/basic.docx")}));

  // The table: one row per document, one column per task, totals; the typo flagged.
  auto* table = Find<QTableWidget>("tableChanges");
  QCOMPARE(table->columnCount(), 4);
  QCOMPARE(table->rowCount(), int(std::size(kSamples)) + 1);
  QCOMPARE(table->horizontalHeaderItem(1)->text(), QString("Find/Replace Text"));
  QCOMPARE(table->horizontalHeaderItem(3)->text(), QString("Word Count"));
  QVERIFY(table->horizontalHeaderItem(1)->toolTip().isEmpty());
  QVERIFY(table->horizontalHeaderItem(2)->toolTip().contains("changed nothing"));
  const QStringList expected[] = {{"basic.docx", "1", "0", ""},
                                  {"paragraphs.docx", "3", "0", ""},
                                  {"Totals", "4", "0", ""}};
  for (int r = 0; r < table->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c) cells << table->item(r, c)->text();
    QCOMPARE(cells, expected[r]);
  }

  // The real run that follows changes the files.
  password->clear();
  ClickStart();
  QVERIFY(!(Snapshot(tree.path()) == before));
  QCOMPARE(ReportLines().value(1), QString("Word/letters count summary.....:"));
}

void BuiltInEngineRunTest::saveAsCsvWritesOneRowPerDocument() {
  Search(tree.path(), "*.docx");
  AddTask("FindReplaceText1");
  TypeInto("editToFindText", "document");
  TypeInto("editReplaceWithText", "paper");
  AddTask("LetterCount1");
  ClickStart();
  QCOMPARE(ActivePosition(), kLogPosition);

  QTemporaryDir out;
  seams->saveAnswers << out.path() + "/results";  // ".csv" is added
  QTest::mouseClick(Find<QAbstractButton>("buttonSaveCsv"), Qt::LeftButton);
  QVERIFY(seams->boxes.isEmpty());
  QCOMPARE(seams->saveFilters.value(0), QString("CSV (*.csv)"));
  const QByteArray csv = ReadFile(out.path() + "/results.csv");
  QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
  const QStringList records = QString::fromUtf8(csv.mid(3)).split("\r\n");
  const QString engine = "built-in engine";
  QCOMPARE(records,
           (QStringList{"Folder,File name,Words,Letters,Status,Error,Engine,Find/Replace Text,Letter Count",
                        tree.path() + ",basic.docx,,19,ok,," + engine + ",1,",
                        tree.path() + "/sub,paragraphs.docx,,108,ok,," + engine + ",3,", ""}));
}

}  // namespace plenwick::testing

namespace plenwick::testing {

// 5,000 documents: while the run goes, "3.Process" counts them and estimates the rest;
// Stop ends the run after the documents in progress, those not reached keep their bytes,
// and the report covers exactly the documents processed.
void BuiltInEngineRunTest::aLongRunShowsItsProgressAndStopsCleanly() {
  constexpr int kDocuments = 5000;
  const QString folder = tree.path() + "/many";
  const QByteArray original = ReadFile(kCorpus + kSamples[0].corpusName);
  for (int i = 0; i < kDocuments; ++i) WriteFile(folder, QString("d%1.docx").arg(i, 4, 10, QChar('0')), original);
  Search(folder, "*.docx");
  QCOMPARE(Find<QTreeWidget>("listFiles")->topLevelItemCount(), kDocuments);
  AddTask("FindReplaceText1");
  TypeInto("editToFindText", "document");
  TypeInto("editReplaceWithText", "paper");
  AddTask("WordCount2");

  // Once a hundred documents are done: what the page shows, then Stop.
  static const QRegularExpression counted("^(\\d+) of 5000 documents$");
  QString count, remaining;
  QTimer watch;
  connect(&watch, &QTimer::timeout, [&] {
    const auto done = counted.match(Find<QLabel>("labelCount")->text());
    if (!count.isEmpty() || !done.hasMatch() || done.captured(1).toInt() < 100) return;
    count = Find<QLabel>("labelCount")->text();
    remaining = Find<QLabel>("labelRemaining")->text();
    QTest::mouseClick(Find<QAbstractButton>("buttonStop"), Qt::LeftButton);
  });
  watch.start(5);
  ClickStart();
  watch.stop();

  QVERIFY2(!count.isEmpty(), "the run ended before Stop");
  QVERIFY2(remaining.startsWith("Remaining: about "), qPrintable(remaining));
  QVERIFY(seams->boxes.isEmpty());
  const QStringList report = ReportLines();
  const auto stopped = QRegularExpression("^The run was stopped after (\\d+) of 5000 documents$").match(report.last());
  QVERIFY2(stopped.hasMatch(), qPrintable(report.last()));
  const int processed = stopped.captured(1).toInt();
  QVERIFY(processed >= 100 && processed < kDocuments);
  QCOMPARE(Find<QLabel>("labelCount")->text(), QString("%1 of 5000 documents").arg(processed));
  // Date, heading and a blank line; the document lines; a blank line, the totals, the stop.
  QCOMPARE(report.size(), 3 + processed + 3);
  QCOMPARE(report[report.size() - 2],
           QString("Totals: %1 words and 0 letters in %2 documents").arg(processed * kSamples[0].words).arg(processed));
  int changed = 0;
  for (int i = 0; i < kDocuments; ++i) {
    const QByteArray now = ReadFile(folder + QString("/d%1.docx").arg(i, 4, 10, QChar('0')));
    if (now != original) {
      QCOMPARE(MainText(ReadPart(folder + QString("/d%1.docx").arg(i, 4, 10, QChar('0')), "word/document.xml")),
               QString(kSamples[0].textAfter));
      ++changed;
    }
  }
  QCOMPARE(changed, processed);
}

}  // namespace plenwick::testing

namespace plenwick::testing {

// After a run with backups, a new search lists the documents and none of their backups;
// cleared, the Exclude box lets them in.
void BuiltInEngineRunTest::aSecondSearchLeavesTheBackupsOut() {
  Search(tree.path(), "*.docx");
  auto* rows = Find<QTreeWidget>("listFiles");
  QCOMPARE(rows->topLevelItemCount(), int(std::size(kSamples)));
  AddTask("FindReplaceText1");
  TypeInto("editToFindText", "document");
  TypeInto("editReplaceWithText", "paper");
  ShowPage(kProcessPosition);
  auto* backup = Find<QCheckBox>("checkboxBackup");
  QTest::mouseClick(backup, Qt::LeftButton, {}, QPoint(6, backup->height() / 2));
  ClickStart();
  QVERIFY(seams->boxes.isEmpty());
  for (const Sample& sample : kSamples) {
    const QString copy = tree.path() + "/" + sample.copyName;
    QVERIFY(QFile::exists(QFileInfo(copy).path() + "/old_" + QFileInfo(copy).fileName()));
  }
  // An earlier generation kept beside them is a backup too.
  QVERIFY(QFile::copy(tree.path() + "/old_basic.docx", tree.path() + "/old_2_basic.docx"));

  auto captions = [rows] {
    QStringList names;
    for (int i = 0; i < rows->topLevelItemCount(); ++i) names << rows->topLevelItem(i)->text(0);
    names.sort();
    return names;
  };
  Find<QAbstractButton>("checkboxAppend")->setChecked(false);
  Search(tree.path(), "*.docx");
  QCOMPARE(captions(), (QStringList{"basic.docx", "paragraphs.docx"}));
  Find<QLineEdit>("editExclude")->clear();
  Search(tree.path(), "*.docx");
  QCOMPARE(captions(), (QStringList{"basic.docx", "old_2_basic.docx", "old_basic.docx",
                                    "old_paragraphs.docx", "paragraphs.docx"}));
}

// With a password, Start first asks how many checked documents are not protected now and
// will be, told from the files; No changes nothing, Yes runs, and the report's last line
// says how many were newly protected.
void BuiltInEngineRunTest::aPasswordIsConfirmedWithTheCountItProtects() {
  const QString locked = tree.path() + "/locked.docx";
  QVERIFY(QFile::copy(QStringLiteral(PLENWICK_CORPUS_DIR "/encrypted/msoffcrypto__tests__inputs__example_password.docx"),
                      locked));
  QVERIFY(QFile::setPermissions(locked, QFile::permissions(locked) | QFile::WriteOwner));
  WriteFile(tree.path(), "notes.docx", "not a package");
  Search(tree.path(), "*.docx");
  QCOMPARE(Find<QTreeWidget>("listFiles")->topLevelItemCount(), 4);
  Find<QLineEdit>("editPassword")->setText("Password1234_");
  AddTask("WordCount2");
  ShowPage(kProcessPosition);
  const auto before = Snapshot(tree.path());

  seams->answers << QMessageBox::No;
  ClickStart();
  QCOMPARE(seams->boxes.size(), 1);
  QCOMPARE(seams->boxes[0].caption, QString("Confirm"));
  QCOMPARE(seams->boxes[0].icon, QMessageBox::Question);
  QCOMPARE(seams->boxes[0].escapeButton, QMessageBox::No);
  QCOMPARE(seams->boxes[0].text, QString("Every document the run saves will be saved with the password.\n"
                                         "Of the 4 checked documents, 2 are not protected now and will be.\n"
                                         "1 document is protected already.\n"
                                         "For 1 document it cannot be told.\n\n"
                                         "Start the run?"));
  QVERIFY(Snapshot(tree.path()) == before);
  QCOMPARE(ActivePosition(), kProcessPosition);
  QVERIFY(ReportLines().join("").isEmpty());

  // A preview asks nothing.
  QTest::mouseClick(Find<QAbstractButton>("buttonPreview"), Qt::LeftButton);
  QCOMPARE(seams->boxes.size(), 1);
  QVERIFY(Snapshot(tree.path()) == before);

  seams->answers << QMessageBox::Yes;
  ClickStart();
  QCOMPARE(seams->boxes.size(), 2);
  QCOMPARE(seams->boxes[1].text, seams->boxes[0].text);
  const QStringList report = ReportLines();
  QVERIFY2(report.size() > 3, qPrintable(report.join('\n')));
  QVERIFY2(QRegularExpression("^Totals: \\d+ words and 0 letters in 4 documents$")
               .match(report[report.size() - 3])
               .hasMatch(),
           qPrintable(report.join('\n')));
  QCOMPARE(report.mid(report.size() - 2),
           (QStringList{"1 of 4 documents failed", "2 documents newly protected with the password"}));
  for (const Sample& sample : kSamples) {
    QVERIFY(ReadFile(tree.path() + "/" + sample.copyName).startsWith("\xD0\xCF\x11\xE0"));
  }
}

}  // namespace plenwick::testing
