#pragma once
// How the main window joins the three pages, in one place for the window and the tests.

#include <functional>

namespace plenwick::ui {

class LogPage;
class ProcessPage;
class TasksPage;

// The task list enables Start; a finished run builds the report, then `showLogPage`
// selects the log page (the pager's position 5); every run that ends is recorded in the
// log page's run history; a click on the task list with nothing selected calls
// `showTasksPage`. The pages must outlive the connections' use.
void ConnectPages(TasksPage& tasks, ProcessPage& process, LogPage& log,
                  std::function<void()> showLogPage, std::function<void()> showTasksPage);

}  // namespace plenwick::ui
