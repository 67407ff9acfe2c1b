#pragma once
// What the main window remembers between starts: the source folder, the filter, the
// names excluded from the search, the subfolder and append choices, the look, the backup
// choices, word wrap, the window's size and place, the number of runs kept in the run
// history, and the last task list. Never the password.
//
// The settings are read from and written to the window's controls by their design
// names, so a window built without them (as in tests) simply has nothing restored. A
// damaged or foreign settings file gives the design state, never an error.

#include <QByteArray>
#include <functional>

class QSettings;
class QWidget;

namespace plenwick::ui {

// The task list travels as the JSON text of a task-list file; the window supplies how to
// write and read it.
struct TaskListAccess {
  std::function<QByteArray()> save;
  std::function<bool(const QByteArray&)> load;  // false: not loaded, list unchanged
};

void RestoreSettings(QWidget& formMain, QSettings& settings, const TaskListAccess& tasks = {});
void RememberSettings(const QWidget& formMain, QSettings& settings,
                      const TaskListAccess& tasks = {});
// Removes everything remembered: the next start begins in the design state.
void ForgetSettings(QSettings& settings);

// The remembered settings of one session of the window: restored at its start and
// remembered at its end, unless the user asked to forget them meanwhile ("Forget
// remembered settings" on "Options"); then nothing of the session is kept either.
class SettingsMemory {
 public:
  SettingsMemory(QWidget& formMain, QSettings& settings, TaskListAccess tasks = {});
  void Restore();
  void Remember();
  void Forget();
  bool Forgotten() const { return forgotten_; }

 private:
  QWidget& form_;
  QSettings& settings_;
  TaskListAccess tasks_;
  bool forgotten_ = false;
};

}  // namespace plenwick::ui
