#pragma once
// Page "3.Process": Start runs the task list over the checked documents with the backup
// option, showing the busy indicator, the progress bar and the processing label, and
// while it runs: "n of N documents", the current document, the time elapsed and left,
// the failures so far and the engine at work. Stop ends the run after the documents
// being processed. The window's events are handled between documents (with one worker)
// or while the workers work, so that Stop and Close are seen. With a password, Start asks
// first, saying how many documents the run protects anew (engine/protection_forecast.h).
// Preview runs it the same way but changes no file.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/engine_choice.h"
#include "engine/parallel_run.h"
#include "engine/run_progress.h"
#include "ui/pages/run_sources.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QProgressBar;

namespace plenwick::ui {

class PageDialogs;

class ProcessPage : public QWidget {
  Q_OBJECT

 public:
  // `documents` and `tasks` must outlive the page. `progId` names the word processor
  // the run asks the automation registry for.
  ProcessPage(DocumentRows& documents, const TaskSource& tasks, PageDialogs& dialogs,
              std::string progId = "Word.Application", QWidget* parent = nullptr);
  ~ProcessPage() override;

  // The last run (null before the first).
  const engine::ParallelRun* LastRun() const { return run_.get(); }
  // Workers of the next run; by default the number of cores (a provider that serves one
  // worker only gets one).
  void SetWorkers(int workers) { workers_ = workers < 1 ? 1 : workers; }
  int Workers() const { return workers_; }
  // "Keep earlier backups" (the Options page): each backup of the next run takes the next
  // free name instead of replacing old_<name>.
  void SetKeepEarlierBackups(bool keep) { keepBackups_ = keep; }
  bool KeepEarlierBackups() const { return keepBackups_; }
  static int DefaultWorkers();
  // The engine of the next run (the Options page): Automatic, or one engine only, which
  // fails the run before any document when it cannot start.
  void SetEngine(automation::EngineChoice engine) { engine_ = engine; }
  automation::EngineChoice Engine() const { return engine_; }
  // The per-document time limit of the next run in Word or LibreOffice (0: their default).
  void SetDocumentSeconds(int seconds) { documentSeconds_ = seconds < 0 ? 0 : seconds; }
  int DocumentSeconds() const { return documentSeconds_; }

  bool Running() const { return running_; }
  // Stops the run after the documents being processed; `afterwards` runs once the run has
  // ended (instead of the report), e.g. closing the window.
  void StopRun(std::function<void()> afterwards = {});
  // The tasks of the last run as the task list showed them when it started.
  const std::vector<std::string>& TaskCaptions() const { return taskCaptions_; }

 signals:
  // A run has ended normally (also when stopped) and Start is enabled again: build the
  // report and show the log page now, before the page leaves its running state.
  void runFinished(const plenwick::engine::ParallelRun& run);
  // Sent as a run begins and ends: the pages that feed the run are locked meanwhile.
  void runningChanged(bool running);
  // Every run, once it has ended, after runFinished when that was sent (`reported`), also
  // when the window is closing or the run ended with `error`: the run history records it.
  void runEnded(const plenwick::engine::ParallelRun& run, bool reported, const QString& error);

 public slots:
  void buttonStartClick();
  void buttonStopClick();
  // The Start flow as a preview: every task runs, nothing is saved.
  void buttonPreviewClick();
  // Connected to the task list: Start is enabled exactly while a task is queued.
  void SetStartEnabled(bool enabled);

 private:
  class Observer;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ShowProgress(bool force);
  void SelectRowsUpTo(int row);
  // With a password filled in, asks whether to go on; true when there is none or on Yes.
  bool PasswordConfirmed();
  void Run(bool preview);

  DocumentRows& documents_;
  const TaskSource& tasks_;
  PageDialogs& dialogs_;
  std::string progId_;
  int workers_;
  bool keepBackups_ = false;
  automation::EngineChoice engine_ = automation::EngineChoice::Automatic;
  int documentSeconds_ = 0;
  std::unique_ptr<engine::ParallelRun> run_;
  engine::RunProgress progress_;
  std::vector<int> rowOf_;  // the row of each document of the run
  int lastSelected_ = -1;
  bool running_ = false;
  bool startEnabled_ = false;
  std::function<void()> afterStop_;
  engine::RunProgress::Clock::time_point lastShown_{}, lastEvents_{};

  QAbstractButton* buttonStart_ = nullptr;
  QAbstractButton* buttonStop_ = nullptr;
  std::vector<std::string> taskCaptions_;
  QAbstractButton* buttonPreview_ = nullptr;
  QCheckBox* checkboxBackup_ = nullptr;
  QLabel* labelProcessing_ = nullptr;
  QWidget* busyIndicator_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* labelCount_ = nullptr;
  QLabel* labelCurrent_ = nullptr;
  QLabel* labelElapsed_ = nullptr;
  QLabel* labelRemaining_ = nullptr;
  QLabel* labelFailed_ = nullptr;
  QLabel* labelEngine_ = nullptr;
};

}  // namespace plenwick::ui
