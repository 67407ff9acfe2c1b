// Page "4. Log": the report's text, word wrap, and saving it as RTF.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <fstream>

#include "page_fixture.h"
#include "rtf_reader.h"

namespace plenwick::testing {
namespace {

using Lines = std::vector<std::string>;

class LogPageTest : public PagesTest {
 protected:
  void Save(const QString& chosen) {
    dialogs.saveNames = {chosen};
    QTest::mouseClick(Find<QAbstractButton>(&log, "AdvGlowButton10"), Qt::LeftButton);
  }
  std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  QString InFolder(const char* name) {
    return QString::fromStdString((folder / name).string());
  }
  QTextEdit* Report() { return Find<QTextEdit>(&log, "RichReport"); }
};

TEST_F(LogPageTest, ControlsAtStart) {
  EXPECT_TRUE(Report()->toPlainText().isEmpty());
  EXPECT_TRUE(Report()->isReadOnly());
  EXPECT_EQ(Report()->lineWrapMode(), QTextEdit::NoWrap);
  EXPECT_FALSE(Find<QCheckBox>(&log, "checkWordWrap")->isChecked());
  EXPECT_EQ(Find<QCheckBox>(&log, "checkWordWrap")->text(), "Word Wrap");
  EXPECT_EQ(Find<QAbstractButton>(&log, "AdvGlowButton10")->text(), "Save to file");
  EXPECT_TRUE(Find<QLabel>(&log, "HTMLabel1")->text().startsWith("<B>Note:</B>"));
  EXPECT_TRUE(Report()->font().fixedPitch());
}

TEST_F(LogPageTest, TheSavedRtfReadsBackToTheReportsLines) {
  rows.rows = {{Document("caf\xC3\xA9 {1}.docx")}};
  AddFromMenu("WordCount2");
  word.Script("Word.ActiveDocument ComputeStatistics(0)", automation::Variant(int32_t{5}));
  QTest::mouseClick(Find<QAbstractButton>(&process, "buttonStart"), Qt::LeftButton);
  ASSERT_EQ(log.ReportLines().size(), 6u) << Report()->toPlainText().toStdString();
  EXPECT_EQ(Report()->toPlainText().split(QLatin1Char(10)).size(), 6);

  Save(InFolder("report"));
  const auto content = ReadRtf(Read(folder / "report.rtf"));
  EXPECT_TRUE(content.wellFormed);
  EXPECT_EQ(content.paragraphs, log.ReportLines());
  EXPECT_EQ(content.fonts, Lines{"Courier New"});
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(LogPageTest, RtfIsAppendedByTheRule) {
  log.SetReportLines({"line"});
  for (const auto& [chosen, written] :
       {std::pair{"Report.RTF", "Report.RTF"}, {"report.txt", "report.txt.rtf"},
        {"my.docs", "my.docs.rtf"}}) {
    Save(InFolder(chosen));
    EXPECT_TRUE(std::filesystem::exists(folder / written)) << chosen;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "report.txt"));
}

TEST_F(LogPageTest, BeforeTheFirstRunAnEmptyRtfIsWritten) {
  Save(InFolder("empty.rtf"));
  const auto content = ReadRtf(Read(folder / "empty.rtf"));
  EXPECT_TRUE(content.wellFormed);
  EXPECT_TRUE(content.paragraphs.empty());
}

TEST_F(LogPageTest, CancelWritesNothing) {
  Save(QString());
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(LogPageTest, AFileThatCannotBeCreatedIsReported) {
  log.SetReportLines({"line"});
  const QString chosen = InFolder("missing/report.rtf");
  Save(chosen);
  ASSERT_EQ(dialogs.errors.size(), 1);
  const QString prefix =
      "Cannot create file \"" + QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath()) +
      "\". ";
  EXPECT_TRUE(dialogs.errors.front().startsWith(prefix)) << dialogs.errors.front().toStdString();
  EXPECT_GT(dialogs.errors.front().size(), prefix.size()) << "with the system's reason";
  EXPECT_EQ(log.ReportLines(), Lines{"line"});
}

TEST_F(LogPageTest, AnExistingFileIsReplacedWhole) {
  std::ofstream(folder / "old.rtf") << std::string(10000, 'x');
  log.SetReportLines({"short"});
  Save(InFolder("old.rtf"));
  EXPECT_EQ(ReadRtf(Read(folder / "old.rtf")).paragraphs, Lines{"short"});
}

TEST_F(LogPageTest, WordWrapChangesOnlyTheDisplay) {
  log.SetReportLines({std::string(300, 'a'), "b"});
  const QString text = Report()->toPlainText();
  auto* wrap = Find<QCheckBox>(&log, "checkWordWrap");
  QTest::mouseClick(wrap, Qt::LeftButton);
  EXPECT_EQ(Report()->lineWrapMode(), QTextEdit::WidgetWidth);
  QTest::mouseClick(wrap, Qt::LeftButton);
  EXPECT_EQ(Report()->lineWrapMode(), QTextEdit::NoWrap);
  EXPECT_EQ(Report()->toPlainText(), text);
  EXPECT_EQ(log.ReportLines(), (Lines{std::string(300, 'a'), "b"}));
}

}  // namespace
}  // namespace plenwick::testing
