// "4. Log" and the run history: recording each run that ends, "Earlier runs…" and "Undo
// this run". The records themselves are the history library's.

#include <QAbstractButton>
#include <QDir>
#include <QVBoxLayout>
#include <ctime>
#include <exception>

#include "engine/results_csv.h"
#include "history/history_error.h"
#include "history/run_list.h"
#include "history/run_record.h"
#include "history/run_undo.h"
#include "ui/pages/log_page.h"
#include "ui/pages/page_controls.h"
#include "ui/pages/page_dialogs.h"
#include "ui/pages/report_time.h"

namespace plenwick::ui {

namespace {

// Skipped documents listed in the box before the rest are left to the record.
constexpr size_t kListedInBox = 20;

QString UndoOutcomeText(const history::UndoOutcome& outcome, const std::string& runFolder) {
  std::vector<std::string> lines = history::UndoOutcomeLines(outcome);
  if (outcome.skipped.size() > kListedInBox) {
    // After the two count lines, the first skipped documents and a pointer to the rest.
    const auto rest = lines.begin() + static_cast<std::ptrdiff_t>(2 + kListedInBox);
    const auto after = lines.erase(rest, rest + static_cast<std::ptrdiff_t>(outcome.skipped.size() - kListedInBox));
    const QString undoFile = QDir::toNativeSeparators(QString::fromStdString(runFolder) + "/undo.json");
    lines.insert(after, QStringLiteral("  ... and %1 more, listed in %2")
                            .arg(outcome.skipped.size() - kListedInBox)
                            .arg(undoFile)
                            .toStdString());
  }
  QStringList text;
  for (const auto& line : lines) text << QString::fromStdString(line);
  return text.join(QLatin1Char('\n'));
}

}  // namespace

void LogPage::AddHistoryButtons(QVBoxLayout* side) {
  buttonEarlierRuns_ = CreateGlowButton(QStringLiteral("buttonEarlierRuns"), QStringLiteral("Earlier runs…"),
                                        ButtonPicture::Play, this);
  buttonEarlierRuns_->setFixedWidth(113);
  buttonEarlierRuns_->setToolTip(
      QStringLiteral("Shows the report of a run kept in the run history"));
  connect(buttonEarlierRuns_, &QAbstractButton::clicked, this, &LogPage::buttonEarlierRunsClick);
  buttonUndoRun_ = CreateGlowButton(QStringLiteral("buttonUndoRun"), QStringLiteral("Undo this run"),
                                    ButtonPicture::Play, this);
  buttonUndoRun_->setFixedWidth(113);
  buttonUndoRun_->setToolTip(QStringLiteral(
      "Puts back each document the run shown saved, from the backup the run made of it; a "
      "document changed since is left as it is"));
  connect(buttonUndoRun_, &QAbstractButton::clicked, this, &LogPage::buttonUndoRunClick);
  side->addWidget(buttonEarlierRuns_);
  side->addWidget(buttonUndoRun_);
  UpdateHistoryButtons();
}

void LogPage::UpdateHistoryButtons() {
  if (!buttonEarlierRuns_) return;  // not made yet
  buttonEarlierRuns_->setEnabled(!historyFolder_.empty() && !running_);
  buttonUndoRun_->setEnabled(!shownRecord_.empty() && !running_);
}

void LogPage::SetHistoryFolder(const std::string& runsFolder) {
  historyFolder_ = runsFolder;
  UpdateHistoryButtons();
}

void LogPage::SetKeepRuns(int keep) { keepRuns_ = keep < 1 ? 1 : keep; }

void LogPage::SetRunning(bool running) {
  running_ = running;
  UpdateHistoryButtons();
}

std::string LogPage::RecordRun(const engine::ParallelRun& run, const std::vector<std::string>& taskCaptions,
                               bool reported, const QString& error) {
  if (historyFolder_.empty()) return {};
  history::RunRecord record = history::RecordOf(run, run.Results(), "Plenwick");
  record.error = error.toStdString();
  if (reported) {
    record.report = lines_;
    record.csv = csv_;
  } else {
    record.report = ReportOf(run, taskCaptions, ReportDateTime(clock_()).toStdString());
    if (!error.isEmpty()) record.report.push_back("The run ended with an error: " + record.error);
    record.csv = engine::BuildResultsCsv(engine::CollectRunResults(run.Results(), run), taskCaptions);
  }
  std::string folder;
  try {
    folder = history::WriteRunRecord(historyFolder_, record, std::time(nullptr));
    history::PruneRuns(historyFolder_, static_cast<size_t>(keepRuns_));
  } catch (const std::exception& e) {
    dialogs_.ShowError(this, QString::fromUtf8(e.what()));
  }
  if (reported) {
    shownRecord_ = folder;
    UpdateHistoryButtons();
  }
  return folder;
}

void LogPage::OpenRecordedRun(const std::string& runFolder) {
  history::OpenedRun opened;
  try {
    opened = history::ReadRun(runFolder);
  } catch (const history::HistoryError& e) {
    dialogs_.ShowError(this, QString::fromUtf8(e.what()));
    return;
  }
  SetReportLines(std::move(opened.report));
  ShowChanges(engine::RunResults::Of(opened.results, opened.taskKinds, opened.manifest.preview, false, ""), {});
  csv_ = std::move(opened.csv);
  shownRecord_ = runFolder;
  UpdateHistoryButtons();
}

void LogPage::buttonEarlierRunsClick() {
  if (historyFolder_.empty()) return;
  const std::vector<history::RunEntry> runs = history::ListRuns(historyFolder_);
  if (runs.empty()) {
    dialogs_.Inform(this, QStringLiteral("No run has been kept in the run history yet (%1).")
                              .arg(QDir::toNativeSeparators(QString::fromStdString(historyFolder_))));
    return;
  }
  std::vector<std::string> descriptions;
  for (const auto& run : runs) descriptions.push_back(history::DescribeRun(run));
  const int picked = dialogs_.ChooseEarlierRun(this, descriptions);
  if (picked < 0 || static_cast<size_t>(picked) >= runs.size()) return;
  OpenRecordedRun(runs[static_cast<size_t>(picked)].folder);
}

void LogPage::buttonUndoRunClick() {
  if (shownRecord_.empty() || running_) return;
  const std::string record = shownRecord_;
  history::RunManifest manifest;
  try {
    manifest = history::ReadManifest(record);
  } catch (const history::HistoryError& e) {
    dialogs_.ShowError(this, QString::fromUtf8(e.what()));
    return;
  }
  if (const std::string why = history::WhyNotUndoable(manifest); !why.empty()) {
    dialogs_.Inform(this, QString::fromStdString(why));
    return;
  }
  const size_t saved = manifest.saved.size();
  if (!dialogs_.Confirm(this, QStringLiteral("Put back the %1 from %2? A document changed since the run "
                                             "is left as it is; the backups stay.")
                                  .arg(saved == 1 ? QStringLiteral("document this run saved")
                                                  : QStringLiteral("%1 documents this run saved").arg(saved))
                                  .arg(saved == 1 ? QStringLiteral("its backup") : QStringLiteral("their backups")))) {
    return;
  }
  history::UndoOutcome outcome;
  try {
    outcome = history::UndoRun(record, std::time(nullptr));
  } catch (const history::HistoryError& e) {
    dialogs_.ShowError(this, QString::fromUtf8(e.what()));
    return;
  }
  dialogs_.Inform(this, UndoOutcomeText(outcome, record));
}

}  // namespace plenwick::ui
