#pragma once
// The real window driven from "1.Select Source" to "4. Log": a search of a temporary
// folder, tasks picked from the "Add" button's menu, editors typed into, Start, and the
// report read back.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "window_fixture.h"

class QAbstractButton;

namespace plenwick::testing {

class RunPagesFixture : public WindowFixture {
 protected:
  static constexpr int kTasksPosition = 3;
  static constexpr int kProcessPosition = 4;
  static constexpr int kLogPosition = 5;

  // Selects the pager page at `position`.
  void ShowPage(int position);
  // Searches `folder` for `filter` from "1.Select Source"; returns when the rows are in.
  void Search(const QString& folder, const QString& filter);
  // Opens the "Add" button's menu with the mouse and clicks the item `action`.
  void AddTask(const char* action);
  // Replaces the text of an edit or editable drop-down of the task page by typing.
  void TypeInto(const char* control, const QString& text);
  // Clicks Start on "3.Process"; a run is over when this returns.
  void ClickStart();

  QAbstractButton* Start();
  QString ActiveSheet();
  QStringList TaskCaptions();
  QStringList ReportLines();
  int ActivePosition();
  // A file `relative` under `root`, with `content`.
  static void WriteFile(const QString& root, const QString& relative, const QByteArray& content);
};

}  // namespace plenwick::testing
