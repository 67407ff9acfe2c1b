#include "ui/pages/page_wiring.h"

#include "ui/pages/log_page.h"
#include "ui/pages/process_page.h"
#include "ui/pages/tasks_page.h"

namespace plenwick::ui {

void ConnectPages(TasksPage& tasks, ProcessPage& process, LogPage& log,
                  std::function<void()> showLogPage, std::function<void()> showTasksPage) {
  QObject::connect(&tasks, &TasksPage::startButtonEnabled, &process,
                   &ProcessPage::SetStartEnabled);
  QObject::connect(&process, &ProcessPage::runFinished, &log,
                   [&log, &process, showLogPage = std::move(showLogPage)](
                       const engine::ParallelRun& run) {
                     log.BuildReport(run, process.TaskCaptions());
                     if (showLogPage) showLogPage();
                   });
  QObject::connect(&process, &ProcessPage::runEnded, &log,
                   [&log, &process](const engine::ParallelRun& run, bool reported, const QString& error) {
                     log.RecordRun(run, process.TaskCaptions(), reported, error);
                   });
  QObject::connect(&process, &ProcessPage::runningChanged, &log, &LogPage::SetRunning);
  QObject::connect(&tasks, &TasksPage::taskPageRequested, &tasks,
                   [showTasksPage = std::move(showTasksPage)] {
                     if (showTasksPage) showTasksPage();
                   });
}

}  // namespace plenwick::ui
