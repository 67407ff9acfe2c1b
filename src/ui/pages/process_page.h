#pragma once
// Page "3.Process": Start runs the task list over the checked documents with the backup
// option, showing the busy indicator, the progress bar and the processing label. Preview
// runs it the same way but changes no file.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "engine/batch_engine.h"
#include "engine/batch_host.h"
#include "ui/pages/run_sources.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QProgressBar;

namespace plenwick::ui {

class PageDialogs;

class ProcessPage : public QWidget, private engine::BatchHost {
  Q_OBJECT

 public:
  // `documents` and `tasks` must outlive the page. `progId` names the word processor
  // the run asks the automation registry for.
  ProcessPage(DocumentRows& documents, const TaskSource& tasks, PageDialogs& dialogs,
              std::string progId = "Word.Application", QWidget* parent = nullptr);
  ~ProcessPage() override;

  // The results of the last run (empty before the first).
  const engine::BatchEngine& Engine() const { return *engine_; }
  // The tasks of the last run as the task list showed them when it started.
  const std::vector<std::string>& TaskCaptions() const { return taskCaptions_; }

 signals:
  // A run has ended normally and Start is enabled again: build the report and show
  // the log page now, before the page leaves its running state.
  void runFinished(const plenwick::engine::BatchEngine& engine);

 public slots:
  void buttonStartClick();
  // The Start flow as a preview: every task runs, nothing is saved.
  void buttonPreviewClick();
  // Connected to the task list: Start is enabled exactly while a task is queued.
  void SetStartEnabled(bool enabled);

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Run(bool preview);

  // engine::BatchHost
  int rowCount() const override;
  bool rowChecked(int row) const override;
  std::string rowPath(int row) const override;
  void selectRow(int row) override;
  bool backupChecked() const override;
  std::string passwordText() const override;
  int taskCount() const override;
  const engine::TActionTask& task(int index) const override;
  void showProcessing(bool visible) override;
  void setProgressMaximum(int maximum) override;
  void setProgressPosition(int position) override;
  void repaintProgress() override;

  DocumentRows& documents_;
  const TaskSource& tasks_;
  PageDialogs& dialogs_;
  std::unique_ptr<engine::BatchEngine> engine_;
  bool running_ = false;
  std::vector<std::string> taskCaptions_;
  int progressMaximum_ = 0;

  QAbstractButton* buttonStart = nullptr;
  QAbstractButton* buttonPreview = nullptr;
  QCheckBox* checkboxBackup = nullptr;
  QLabel* labelProcessing = nullptr;
  QWidget* CircularProgress = nullptr;
  QProgressBar* Progress1 = nullptr;
};

}  // namespace plenwick::ui
