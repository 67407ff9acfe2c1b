#include "ui/pages/run_readiness.h"

namespace plenwick::ui {

QString RunRefusal(const DocumentRows& documents, const TaskSource& tasks) {
  for (int i = 0; i < tasks.taskCount(); ++i) {
    const engine::TActionTask& task = tasks.task(i);
    if (task.Kind == engine::tkReplaceText && task.FindText.empty()) {
      return QStringLiteral(
                 "Task %1 (\"%2\") has no text to find. Type it under \"Text To Find\" on "
                 "\"2.Word Tasks\", or delete the task.")
          .arg(i + 1)
          .arg(QString::fromStdString(tasks.taskCaption(i)));
    }
  }
  // A run with no checked document still goes to its end, with a report of 0 documents.
  static_cast<void>(documents);
  return {};
}

}  // namespace plenwick::ui
