#pragma once
// What a batch run reads from its window and what it drives there. The main window
// implements it; tests and the command line implement it without any window.

#include <string>

#include "engine/task.h"

namespace plenwick::engine {

class BatchHost {
 public:
  virtual ~BatchHost() = default;

  // The document list: rows in display order.
  virtual int rowCount() const = 0;
  virtual bool rowChecked(int row) const = 0;
  virtual std::string rowPath(int row) const = 0;  // the row's full path
  virtual void selectRow(int row) = 0;

  virtual bool backupChecked() const = 0;
  // The document password; read anew each time it is needed.
  virtual std::string passwordText() const = 0;

  // The task list, in the order the tasks are applied.
  virtual int taskCount() const = 0;
  virtual const TActionTask& task(int index) const = 0;

  // Progress display. The run processes no window messages: each call that changes
  // what is shown must paint it at once.
  virtual void showProcessing(bool visible) = 0;
  virtual void setProgressMaximum(int maximum) = 0;
  virtual void setProgressPosition(int position) = 0;
  virtual void repaintProgress() = 0;

  // The document at `path` has had every task and is about to be saved over itself:
  // its counts are final. A journal records them here, so that a run killed while the
  // document is being saved knows, when it is resumed, what the saved document yielded.
  virtual void documentSaving(const std::string& /*path*/) {}
};

}  // namespace plenwick::engine
