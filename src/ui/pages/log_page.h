#pragma once
// Page "4. Log": the count report of the last run, its word wrap, and saving it as RTF;
// below it, what each task changed in each document, which can be saved as CSV. Every
// run that ends is recorded in the run history; "Earlier runs…" shows the report of a
// recorded run, and "Undo this run" puts back what the run shown saved.

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "engine/run_results.h"
#include "engine/parallel_run.h"

class QAbstractButton;
class QAction;
class QMenu;
class QCheckBox;
class QLabel;
class QTableWidget;
class QTextEdit;
class QVBoxLayout;

namespace plenwick::ui {

class PageDialogs;

class LogPage : public QWidget {
  Q_OBJECT

 public:
  explicit LogPage(PageDialogs& dialogs, QWidget* parent = nullptr);

  // Rebuilds the report, the table of changes and the CSV from `run`, dated now; a
  // preview gets the preview report, and a stopped run says so on its last line.
  // `taskCaptions` name the run's tasks as the task list showed them.
  void BuildReport(const engine::ParallelRun& run,
                   const std::vector<std::string>& taskCaptions = {});
  // The report's lines as shown and saved (UTF-8).
  const std::vector<std::string>& ReportLines() const { return lines_; }
  void SetReportLines(std::vector<std::string> lines);
  // Where "now" comes from; tests fix it.
  void SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

  // The run history: each run that ends is recorded in a folder of its own under
  // `runsFolder` (UTF-8; empty: runs are not recorded), and only the newest `keep`
  // records are kept.
  void SetHistoryFolder(const std::string& runsFolder);
  const std::string& HistoryFolder() const { return historyFolder_; }
  void SetKeepRuns(int keep);
  int KeepRuns() const { return keepRuns_; }
  static constexpr int kDefaultKeepRuns = 50;
  // Records the ended `run`. `reported`: the page shows this run's report (BuildReport);
  // otherwise the record gets a report of its own (the window was closed during the run,
  // or the run ended with `error`). Returns the record's folder; empty when none was
  // written (the error box has said why).
  std::string RecordRun(const engine::ParallelRun& run, const std::vector<std::string>& taskCaptions,
                        bool reported, const QString& error);
  // Shows the report, changes and CSV of the run recorded in `runFolder`; the standard
  // error box when the record cannot be read.
  void OpenRecordedRun(const std::string& runFolder);
  // The record of the run whose report is shown; empty when it is of no recorded run.
  const std::string& ShownRecord() const { return shownRecord_; }

 public slots:
  void checkWordWrapClick();
  void buttonSaveReportClick();
  // "Save as CSV": the last run's results, one row per document, for spreadsheets.
  void buttonSaveCsvClick();
  // "Earlier runs…": the list of recorded runs; the one picked is shown.
  void buttonEarlierRunsClick();
  // "Undo this run": the run shown is undone from its backups, after a question.
  void buttonUndoRunClick();
  // While a run goes on, no recorded run is opened or undone.
  void SetRunning(bool running);

 private:
  PageDialogs& dialogs_;
  std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
  std::vector<std::string> lines_;
  std::string csv_;

  void ShowChanges(const engine::RunResults& engine, const std::vector<std::string>& taskCaptions);
  // A document row of the changes table: a double click or Enter opens the document, the
  // context menu also its folder or its newest backup.
  void AddDocumentMenu();
  QString PathAtRow(int row) const;
  QMenu* menuChanges_ = nullptr;
  QAction* actionOpenDocument_ = nullptr;
  QAction* actionOpenFolder_ = nullptr;
  QAction* actionOpenBackup_ = nullptr;
  QString menuPath_;  // the document the context menu was opened on
  // The report of `run` as BuildReport shows it, dated `now`.
  static std::vector<std::string> ReportOf(const engine::ParallelRun& run,
                                           const std::vector<std::string>& taskCaptions,
                                           const std::string& now);
  void AddHistoryButtons(QVBoxLayout* side);
  void UpdateHistoryButtons();

  std::string historyFolder_;
  int keepRuns_ = kDefaultKeepRuns;
  std::string shownRecord_;
  bool running_ = false;
  QAbstractButton* buttonEarlierRuns_ = nullptr;
  QAbstractButton* buttonUndoRun_ = nullptr;
  // Writes `bytes` to `path` atomically; the standard error boxes on failure.
  void SaveFile(const QString& path, const std::string& bytes);

  QTextEdit* textReport_ = nullptr;
  QCheckBox* checkWordWrap_ = nullptr;
  QAbstractButton* buttonSaveReport_ = nullptr;
  QLabel* labelCountNote_ = nullptr;
  QAbstractButton* buttonSaveCsv_ = nullptr;
  QTableWidget* tableChanges_ = nullptr;
};

}  // namespace plenwick::ui
