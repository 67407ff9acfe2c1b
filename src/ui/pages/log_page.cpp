#include "ui/pages/log_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QSaveFile>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>

#include "engine/change_table.h"
#include "engine/engine_line.h"
#include "engine/run_report.h"
#include "engine/preview_report.h"
#include "engine/results_csv.h"
#include "ui/pages/page_controls.h"
#include "ui/pages/page_dialogs.h"
#include "ui/pages/report_time.h"
#include "util/rtf_writer.h"

namespace plenwick::ui {

LogPage::LogPage(PageDialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("AdvOfficePage6"));

  textReport_ = new QTextEdit(this);
  textReport_->setObjectName(QStringLiteral("RichReport"));
  textReport_->setReadOnly(true);
  textReport_->setAcceptRichText(false);
  textReport_->setFrameShape(QFrame::NoFrame);
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(11);
  textReport_->setFont(font);
  // Wrapping starts off, as the check box does.
  textReport_->setLineWrapMode(QTextEdit::NoWrap);

  checkWordWrap_ = new QCheckBox(QStringLiteral("Word Wrap"), this);
  checkWordWrap_->setObjectName(QStringLiteral("checkWordWrap"));
  connect(checkWordWrap_, &QCheckBox::clicked, this, &LogPage::checkWordWrapClick);

  buttonSaveReport_ = CreateGlowButton(QStringLiteral("AdvGlowButton10"), QStringLiteral("Save to file"),
                                       ButtonPicture::Save, this);
  buttonSaveReport_->setFixedWidth(113);
  connect(buttonSaveReport_, &QAbstractButton::clicked, this, &LogPage::buttonSaveReportClick);

  labelCountNote_ = new QLabel(
      QStringLiteral("<B>Note:</B> add a <FONT color=\"#008000\">Word Count</FONT> and "
                     "<FONT color=\"#008000\">Letter Count</FONT> tasks to view the number of "
                     "word and letters per document instead of \"<U>unknown</U>\"."),
      this);
  labelCountNote_->setObjectName(QStringLiteral("HTMLabel1"));
  labelCountNote_->setTextFormat(Qt::RichText);
  labelCountNote_->setWordWrap(true);
  labelCountNote_->setFixedWidth(113);

  buttonSaveCsv_ = CreateGlowButton(QStringLiteral("buttonSaveCsv"), QStringLiteral("Save as CSV"),
                                    ButtonPicture::Play, this);
  buttonSaveCsv_->setFixedWidth(113);
  buttonSaveCsv_->setToolTip(QStringLiteral(
      "Saves one row per document (counts, status and what each task changed) for a "
      "spreadsheet program"));
  connect(buttonSaveCsv_, &QAbstractButton::clicked, this, &LogPage::buttonSaveCsvClick);

  tableChanges_ = new QTableWidget(this);
  tableChanges_->setObjectName(QStringLiteral("tableChanges"));
  tableChanges_->setAccessibleName(QStringLiteral("Changes by task"));
  tableChanges_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tableChanges_->setSelectionMode(QAbstractItemView::NoSelection);
  tableChanges_->verticalHeader()->setVisible(false);
  tableChanges_->setColumnCount(1);
  tableChanges_->setHorizontalHeaderLabels({QStringLiteral("Document")});
  csv_ = engine::EmptyResultsCsv();

  auto* side = new QVBoxLayout;
  side->addWidget(checkWordWrap_);
  side->addWidget(buttonSaveReport_);
  side->addWidget(labelCountNote_);
  side->addWidget(buttonSaveCsv_);
  AddHistoryButtons(side);
  side->addStretch();
  auto* report = new QVBoxLayout;
  report->addWidget(textReport_, 3);
  report->addWidget(tableChanges_, 2);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addLayout(report, 1);
  layout->addLayout(side);
}

void LogPage::ShowChanges(const engine::RunResults& engine,
                          const std::vector<std::string>& taskCaptions) {
  const engine::ChangeTable table = engine::BuildChangeTable(engine, taskCaptions);
  const int columns = static_cast<int>(table.columns.size()) + 1;
  tableChanges_->clear();
  tableChanges_->setColumnCount(columns);
  tableChanges_->setRowCount(static_cast<int>(table.rows.size()) + 1 + (table.notSaved ? 1 : 0));
  tableChanges_->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Document")));
  const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  for (int c = 1; c < columns; ++c) {
    auto* header = new QTableWidgetItem(QString::fromStdString(table.columns[size_t(c - 1)]));
    if (table.changedNothing[size_t(c - 1)]) {
      header->setIcon(warning);
      header->setToolTip(QStringLiteral(
          "This replace task changed nothing in any document: check what it looks for."));
    }
    tableChanges_->setHorizontalHeaderItem(c, header);
  }
  auto fill = [&](int r, const engine::ChangeTable::Row& row, bool totals) {
    auto* name = new QTableWidgetItem(QString::fromStdString(row.name));
    if (!row.path.empty()) name->setToolTip(QString::fromStdString(row.path));
    if (row.failed) {
      name->setToolTip(name->toolTip() + (row.path.empty() ? "" : "\n") +
                       QStringLiteral("Failed and not saved: its changes are not in the totals."));
    }
    QFont font = name->font();
    font.setBold(totals);
    font.setItalic(row.failed);
    name->setFont(font);
    tableChanges_->setItem(r, 0, name);
    for (size_t c = 0; c < row.cells.size(); ++c) {
      auto* cell = new QTableWidgetItem(QString::fromStdString(row.cells[c]));
      cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      cell->setFont(font);
      if (totals && table.changedNothing[c]) {
        cell->setIcon(warning);
        cell->setToolTip(tableChanges_->horizontalHeaderItem(int(c) + 1)->toolTip());
      }
      tableChanges_->setItem(r, int(c) + 1, cell);
    }
  };
  for (size_t r = 0; r < table.rows.size(); ++r) fill(int(r), table.rows[r], false);
  fill(static_cast<int>(table.rows.size()), table.totals, true);
  if (table.notSaved) fill(static_cast<int>(table.rows.size()) + 1, *table.notSaved, false);
  tableChanges_->resizeColumnsToContents();
}

void LogPage::BuildReport(const engine::ParallelRun& run,
                          const std::vector<std::string>& taskCaptions) {
  const std::string now = ReportDateTime(clock_()).toStdString();
  const engine::RunResults results = engine::CollectRunResults(run.Results(), run);
  SetReportLines(ReportOf(run, taskCaptions, now));
  ShowChanges(results, taskCaptions);
  csv_ = engine::BuildResultsCsv(results, taskCaptions);
}

std::vector<std::string> LogPage::ReportOf(const engine::ParallelRun& run,
                                           const std::vector<std::string>& taskCaptions,
                                           const std::string& now) {
  if (!run.Request().preview) {
    return engine::BuildRunReport(run.Results(), run.Stopped(), now, run.PasswordGiven(),
                                  engine::ReportEngineLine(run));
  }
  std::vector<std::string> lines =
      engine::BuildPreviewReport(engine::CollectRunResults(run.Results(), run), now, taskCaptions);
  if (std::string line = engine::ReportEngineLine(run); !line.empty()) lines.push_back(std::move(line));
  if (run.Stopped()) lines.push_back(engine::StoppedLine(run.Reached(), run.Results().size()));
  return lines;
}

void LogPage::SetReportLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  // A report set from elsewhere is of no recorded run: there is nothing to undo.
  shownRecord_.clear();
  UpdateHistoryButtons();
  QStringList text;
  for (const auto& line : lines_) text << QString::fromStdString(line);
  textReport_->setPlainText(text.join(QLatin1Char('\n')));
}

void LogPage::checkWordWrapClick() {
  textReport_->setLineWrapMode(checkWordWrap_->isChecked() ? QTextEdit::WidgetWidth
                                                           : QTextEdit::NoWrap);
}

void LogPage::buttonSaveReportClick() {
  const QString chosen = dialogs_.SaveFileName(this, QStringLiteral("RTF (*.rtf)"));
  if (chosen.isEmpty()) return;
  const QString path =
      QString::fromStdString(util::RtfFileNameFor(chosen.toStdString()));
  SaveFile(path, util::RtfFromLines(lines_));
}

void LogPage::buttonSaveCsvClick() {
  const QString chosen = dialogs_.SaveFileName(this, QStringLiteral("CSV (*.csv)"));
  if (chosen.isEmpty()) return;
  // As for the report: the extension is added unless the name already ends in it.
  const QString path = QFileInfo(chosen).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0
                           ? chosen
                           : chosen + QStringLiteral(".csv");
  SaveFile(path, csv_);
}

void LogPage::SaveFile(const QString& path, const std::string& bytes) {
  const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());

  // Written beside the target and renamed over it, so a failed save never leaves a
  // half-written report in place of an older one.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    dialogs_.ShowError(this, QStringLiteral("Cannot create file \"%1\". %2")
                                 .arg(shown, file.errorString()));
    return;
  }
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    file.cancelWriting();
    dialogs_.ShowError(this, QStringLiteral("Failed to Save Stream"));
    return;
  }
  if (!file.commit()) {
    dialogs_.ShowError(this, file.error() == QFileDevice::RenameError
                                 ? QStringLiteral("Cannot create file \"%1\". %2")
                                       .arg(shown, file.errorString())
                                 : QStringLiteral("Failed to Save Stream"));
  }
}

}  // namespace plenwick::ui
