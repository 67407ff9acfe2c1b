#pragma once
// Page "2.Word Tasks": the ordered task list, the task menu, delete with confirmation,
// and one editor sheet per task kind showing the selected task.

#include <QWidget>

#include "engine/task.h"
#include "ui/pages/run_sources.h"
#include "ui/pages/task_editor_binding.h"

class QAbstractButton;
class QListWidget;
class QMenu;
class QStackedWidget;

namespace plenwick::ui {

class PageDialogs;

class TasksPage : public QWidget, public TaskSource {
  Q_OBJECT

 public:
  explicit TasksPage(PageDialogs& dialogs, QWidget* parent = nullptr);
  ~TasksPage() override;

  // TaskSource: the entries of the task list, first to last.
  int taskCount() const override;
  const engine::TActionTask& task(int index) const override;
  std::string taskCaption(int index) const override;

  // The task of the selected entry; null when none is selected.
  engine::TActionTask* SelectedTask() const;

  // Appends a task of `kind` with its creation values and selects it (the task menu).
  void AddTask(engine::TaskKind kind);
  void SelectNewTask();
  void ShowSelectedTask();
  // Tells the run page whether Start may be pressed: exactly when a task is queued.
  void UpdateStartButton();

  // The list as the JSON text of a task-list file.
  QByteArray TaskListJson() const;
  // Replaces the list with the tasks of a task-list file; raises engine::TaskFormatError,
  // leaving the list as it was, when the text is at fault.
  void LoadTaskListJson(const QByteArray& json);

 signals:
  void startButtonEnabled(bool enabled);
  // The list was clicked with no entry selected: the window shows this page.
  void taskPageRequested();

 public slots:
  // The task menu.
  void actionSetFontSizeClick();
  void actionReplaceFontSizeClick();
  void actionReplaceFontClick();
  void actionRemoveHighlightingClick();
  void actionWordCountClick();
  void actionLetterCountClick();
  void actionReplaceTextClick();
  void actionReplaceTextAndFontClick();
  // "Add from list…": one "Find/Replace Text" task per row of a replacement list.
  void actionAddFromListClick();
  // Delete and selection.
  void buttonDeleteTaskClick();
  // Task-list files.
  void buttonSaveTasksClick();
  void buttonOpenTasksClick();
  void listTasksClick();

 private:
  void BuildSheets();
  QWidget* AddSheet(const char* name, const char* caption);
  // Every editor control stores its edits in the selected task (EditorBindings).
  void ConnectEditors();
  void Edited(const EditorBinding& binding, const QWidget* control);
  void AddFindOptions(QWidget* sheet, int index);
  // Match case and Whole words are off and greyed while Use wildcards is on.
  void UpdateWildcardOptions();
  QString ControlText(const QWidget* control) const;
  void SetControlText(QWidget* control, const QString& text);
  char DecimalSeparator() const;

  PageDialogs& dialogs_;
  QAbstractButton* buttonAddTask_ = nullptr;
  QAbstractButton* buttonDeleteTask_ = nullptr;
  QAbstractButton* buttonOpenTasks_ = nullptr;
  QAbstractButton* buttonSaveTasks_ = nullptr;
  QMenu* menuAddTask_ = nullptr;
  QListWidget* listTasks_ = nullptr;
  QStackedWidget* editorSheets_ = nullptr;
};

}  // namespace plenwick::ui
