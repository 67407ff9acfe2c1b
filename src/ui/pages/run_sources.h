#pragma once
// What the "3.Process" page reads from the other pages: the document list and password
// of "1.Select Source" (implemented by the main window) and the task list.

#include <string>

#include "engine/task.h"

namespace plenwick::ui {

class DocumentRows {
 public:
  virtual ~DocumentRows() = default;
  virtual int rowCount() const = 0;
  virtual bool rowChecked(int row) const = 0;
  virtual std::string rowPath(int row) const = 0;  // the row's full path, UTF-8
  virtual void selectRow(int row) = 0;             // the run shows the row it is on
  virtual std::string passwordText() const = 0;
};

class TaskSource {
 public:
  virtual ~TaskSource() = default;
  // The tasks in the order they are applied.
  virtual int taskCount() const = 0;
  virtual const engine::TActionTask& task(int index) const = 0;
  // The task as the list shows it, UTF-8; by default its kind's caption in the task menu.
  virtual std::string taskCaption(int index) const {
    return engine::CreateTask(task(index).Kind).caption;
  }
};

}  // namespace plenwick::ui
