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

  // TaskSource: the entries of ListBox1, first to last.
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
  void SetFullFontSize2Click();
  void FindFontsizeandreplace2Click();
  void ReplaceFont2Click();
  void RemoveHighlighting1Click();
  void WordCount2Click();
  void LetterCount1Click();
  void FindReplaceText1Click();
  void FindReplaceTextandFont1Click();
  // "Add from list…": one "Find/Replace Text" task per row of a replacement list.
  void AddFromList1Click();
  // Delete and selection.
  void AdvGlowButton8Click();
  // Task-list files.
  void buttonSaveTasksClick();
  void buttonOpenTasksClick();
  void ListBox1Click();
  // The editors.
  void editSize2Change();
  void editFindSizeChange();
  void editFindSizeReplaceChange();
  void editFontName1Change();
  void editFontSize1Change();
  void checkBold1Click();
  void checkItalic1Click();
  void checkUnder1Click();
  void editFontName2Change();
  void editFontSize2Change();
  void checkBold2Click();
  void checkItalic2Click();
  void checkUnder2Click();
  void checkIncludeEndFootClick();
  void checkIncludeSpacesClick();
  void editToFindTextChange();
  void editReplaceWithTextChange();
  void FontSelector2Change();
  void FontSizeSelector2Change();
  void CheckBoxBold2Click();
  void CheckBoxItalic2Click();
  void CheckBoxunderline2Click();
  void editToFind2Change();
  void FontSelector3Change();
  void FontSizeSelector3Change();
  void CheckBoxBold3Click();
  void CheckBoxItalic3Click();
  void CheckBoxunderline3Click();
  void editReplaceWith2Change();

 private:
  void BuildSheets();
  QWidget* AddSheet(const char* name, const char* caption);
  void Edited(const char* control);
  void AddFindOptions(QWidget* sheet, int index);
  QString ControlText(const QWidget* control) const;
  void SetControlText(QWidget* control, const QString& text);
  char DecimalSeparator() const;

  PageDialogs& dialogs_;
  QAbstractButton* AdvGlowButton7 = nullptr;
  QAbstractButton* AdvGlowButton8 = nullptr;
  QAbstractButton* buttonOpenTasks = nullptr;
  QAbstractButton* buttonSaveTasks = nullptr;
  QMenu* AdvPopupMenu1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QStackedWidget* AdvPageControl1 = nullptr;
};

}  // namespace plenwick::ui
