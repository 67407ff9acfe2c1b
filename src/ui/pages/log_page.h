#pragma once
// Page "4. Log": the count report of the last run, its word wrap, and saving it as RTF.

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "engine/batch_engine.h"
#include "engine/parallel_run.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QTextEdit;

namespace plenwick::ui {

class PageDialogs;

class LogPage : public QWidget {
  Q_OBJECT

 public:
  explicit LogPage(PageDialogs& dialogs, QWidget* parent = nullptr);

  // Rebuilds the report from the last run of `engine`, dated now.
  void BuildReport(const engine::BatchEngine& engine);
  // Rebuilds the report from `run`, dated now; a stopped run says so on its last line.
  void BuildReport(const engine::ParallelRun& run);
  // The report's lines as shown and saved (UTF-8).
  const std::vector<std::string>& ReportLines() const { return lines_; }
  void SetReportLines(std::vector<std::string> lines);
  // Where "now" comes from; tests fix it.
  void SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

 public slots:
  void checkWordWrapClick();
  void AdvGlowButton10Click();

 private:
  PageDialogs& dialogs_;
  std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
  std::vector<std::string> lines_;

  QTextEdit* RichReport = nullptr;
  QCheckBox* checkWordWrap = nullptr;
  QAbstractButton* AdvGlowButton10 = nullptr;
  QLabel* HTMLabel1 = nullptr;
};

}  // namespace plenwick::ui
