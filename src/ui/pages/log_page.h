#pragma once
// Page "4. Log": the count report of the last run, its word wrap, and saving it as RTF;
// below it, what each task changed in each document, which can be saved as CSV.

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "engine/run_results.h"
#include "engine/parallel_run.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QTableWidget;
class QTextEdit;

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

 public slots:
  void checkWordWrapClick();
  void buttonSaveReportClick();
  // "Save as CSV": the last run's results, one row per document, for spreadsheets.
  void buttonSaveCsvClick();

 private:
  PageDialogs& dialogs_;
  std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
  std::vector<std::string> lines_;
  std::string csv_;

  void ShowChanges(const engine::RunResults& engine, const std::vector<std::string>& taskCaptions);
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
