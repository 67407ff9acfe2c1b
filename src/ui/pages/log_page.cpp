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
#include "engine/count_report.h"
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

  RichReport = new QTextEdit(this);
  RichReport->setObjectName(QStringLiteral("RichReport"));
  RichReport->setReadOnly(true);
  RichReport->setAcceptRichText(false);
  RichReport->setFrameShape(QFrame::NoFrame);
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(11);
  RichReport->setFont(font);
  // Wrapping starts off, as the check box does.
  RichReport->setLineWrapMode(QTextEdit::NoWrap);

  checkWordWrap = new QCheckBox(QStringLiteral("Word Wrap"), this);
  checkWordWrap->setObjectName(QStringLiteral("checkWordWrap"));
  connect(checkWordWrap, &QCheckBox::clicked, this, &LogPage::checkWordWrapClick);

  AdvGlowButton10 =
      CreateGlowButton(QStringLiteral("AdvGlowButton10"), QStringLiteral("Save to file"), this);
  AdvGlowButton10->setFixedWidth(113);
  connect(AdvGlowButton10, &QAbstractButton::clicked, this, &LogPage::AdvGlowButton10Click);

  HTMLabel1 = new QLabel(
      QStringLiteral("<B>Note:</B> add a <FONT color=\"#008000\">Word Count</FONT> and "
                     "<FONT color=\"#008000\">Letter Count</FONT> tasks to view the number of "
                     "word and letters per document instead of \"<U>unknown</U>\"."),
      this);
  HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
  HTMLabel1->setTextFormat(Qt::RichText);
  HTMLabel1->setWordWrap(true);
  HTMLabel1->setFixedWidth(113);

  buttonSaveCsv =
      CreateGlowButton(QStringLiteral("buttonSaveCsv"), QStringLiteral("Save as CSV"), this);
  buttonSaveCsv->setFixedWidth(113);
  buttonSaveCsv->setToolTip(QStringLiteral(
      "Saves one row per document (counts, status and what each task changed) for a "
      "spreadsheet program"));
  connect(buttonSaveCsv, &QAbstractButton::clicked, this, &LogPage::buttonSaveCsvClick);

  tableChanges = new QTableWidget(this);
  tableChanges->setObjectName(QStringLiteral("tableChanges"));
  tableChanges->setAccessibleName(QStringLiteral("Changes by task"));
  tableChanges->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tableChanges->setSelectionMode(QAbstractItemView::NoSelection);
  tableChanges->verticalHeader()->setVisible(false);
  tableChanges->setColumnCount(1);
  tableChanges->setHorizontalHeaderLabels({QStringLiteral("Document")});
  csv_ = engine::EmptyResultsCsv();

  auto* side = new QVBoxLayout;
  side->addWidget(checkWordWrap);
  side->addWidget(AdvGlowButton10);
  side->addWidget(HTMLabel1);
  side->addWidget(buttonSaveCsv);
  side->addStretch();
  auto* report = new QVBoxLayout;
  report->addWidget(RichReport, 3);
  report->addWidget(tableChanges, 2);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addLayout(report, 1);
  layout->addLayout(side);
}

void LogPage::ShowChanges(const engine::RunResults& engine,
                          const std::vector<std::string>& taskCaptions) {
  const engine::ChangeTable table = engine::BuildChangeTable(engine, taskCaptions);
  const int columns = static_cast<int>(table.columns.size()) + 1;
  tableChanges->clear();
  tableChanges->setColumnCount(columns);
  tableChanges->setRowCount(static_cast<int>(table.rows.size()) + 1);
  tableChanges->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Document")));
  const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  for (int c = 1; c < columns; ++c) {
    auto* header = new QTableWidgetItem(QString::fromStdString(table.columns[size_t(c - 1)]));
    if (table.changedNothing[size_t(c - 1)]) {
      header->setIcon(warning);
      header->setToolTip(QStringLiteral(
          "This replace task changed nothing in any document: check what it looks for."));
    }
    tableChanges->setHorizontalHeaderItem(c, header);
  }
  auto fill = [&](int r, const engine::ChangeTable::Row& row, bool totals) {
    auto* name = new QTableWidgetItem(QString::fromStdString(row.name));
    if (!row.path.empty()) name->setToolTip(QString::fromStdString(row.path));
    QFont font = name->font();
    font.setBold(totals);
    name->setFont(font);
    tableChanges->setItem(r, 0, name);
    for (size_t c = 0; c < row.cells.size(); ++c) {
      auto* cell = new QTableWidgetItem(QString::fromStdString(row.cells[c]));
      cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      cell->setFont(font);
      if (totals && table.changedNothing[c]) {
        cell->setIcon(warning);
        cell->setToolTip(tableChanges->horizontalHeaderItem(int(c) + 1)->toolTip());
      }
      tableChanges->setItem(r, int(c) + 1, cell);
    }
  };
  for (size_t r = 0; r < table.rows.size(); ++r) fill(int(r), table.rows[r], false);
  fill(static_cast<int>(table.rows.size()), table.totals, true);
  tableChanges->resizeColumnsToContents();
}

void LogPage::BuildReport(const engine::ParallelRun& run,
                          const std::vector<std::string>& taskCaptions) {
  const std::string now = ReportDateTime(clock_()).toStdString();
  const engine::RunResults results = engine::CollectRunResults(run.Results(), run);
  if (results.preview) {
    std::vector<std::string> lines = engine::BuildPreviewReport(results, now, taskCaptions);
    if (run.Stopped()) lines.push_back(engine::StoppedLine(run.Reached(), run.Results().size()));
    SetReportLines(std::move(lines));
  } else {
    SetReportLines(engine::BuildRunReport(run.Results(), run.Stopped(), now));
  }
  ShowChanges(results, taskCaptions);
  csv_ = engine::BuildResultsCsv(results, taskCaptions);
}

void LogPage::SetReportLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  QStringList text;
  for (const auto& line : lines_) text << QString::fromStdString(line);
  RichReport->setPlainText(text.join(QLatin1Char('\n')));
}

void LogPage::checkWordWrapClick() {
  RichReport->setLineWrapMode(checkWordWrap->isChecked() ? QTextEdit::WidgetWidth
                                                         : QTextEdit::NoWrap);
}

void LogPage::AdvGlowButton10Click() {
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
