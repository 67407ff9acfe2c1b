#pragma once
// The three pages wired together as the main window wires them, with pre-answered
// modal boxes, a document list of temporary files and the recording word processor
// registered as "Word.Application".

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "recording_word.h"
#include "ui/pages/log_page.h"
#include "ui/pages/page_dialogs.h"
#include "ui/pages/process_page.h"
#include "ui/pages/run_sources.h"
#include "ui/pages/tasks_page.h"

class QAbstractButton;
class QWidget;

namespace plenwick::testing {

// Answers the boxes from queues and records what they said. An unexpected box fails
// the test. With `realConfirm` the confirmation box is the real one.
class ScriptedDialogs : public ui::PageDialogs {
 public:
  std::deque<bool> confirmAnswers;
  std::deque<QString> saveNames;
  std::deque<QString> listNames;                          // the replacement list chosen
  std::deque<std::optional<engine::ReplaceListOptions>> listOptions;  // nullopt: Cancel
  QStringList confirmations, errors, informs;
  bool realConfirm = false;
  std::deque<int> earlierRunAnswers;  // the run picked in "Earlier runs" (-1: Cancel)
  std::vector<std::vector<std::string>> earlierRunLists;  // what that box listed

  bool Confirm(QWidget* parent, const QString& text) override;
  void ShowError(QWidget* parent, const QString& text) override;
  QString SaveFileName(QWidget* parent, const QString& filter) override;
  QString ReplaceListFileName(QWidget* parent) override;
  bool ReplaceListOptions(QWidget* parent, engine::ReplaceListOptions& options) override;
  void Inform(QWidget* parent, const QString& text) override;
  int ChooseEarlierRun(QWidget* parent, const std::vector<std::string>& descriptions) override;
};

struct DocumentRow {
  std::string path;
  bool checked = true;
};

class FakeRows : public ui::DocumentRows {
 public:
  std::vector<DocumentRow> rows;
  std::string password;
  std::vector<int> selected;

  int rowCount() const override { return static_cast<int>(rows.size()); }
  bool rowChecked(int row) const override { return rows[row].checked; }
  std::string rowPath(int row) const override { return rows[row].path; }
  void selectRow(int row) override { selected.push_back(row); }
  std::string passwordText() const override { return password; }
};

class PagesTest : public ::testing::Test {
 protected:
  PagesTest();
  ~PagesTest() override;

  // A named child of a page; fails the test when missing.
  template <typename T>
  T* Find(QWidget* page, const char* name) {
    T* child = page->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(child, nullptr) << "no " << name;
    return child;
  }
  // Picks an item of the "Add" menu by its design name.
  void AddFromMenu(const char* item);
  // Replaces the text of an edit or editable drop-down by typing `text`.
  void TypeInto(const char* control, const QString& text);
  void SelectRow(int row);
  // Clicks a check box of the task page on its box (a click beside the text misses it).
  void ClickCheck(const char* name);
  // A file in the temporary folder.
  std::string Document(const std::string& name);
  int QuitCalls() const;

  std::filesystem::path folder;
  RecordingWord word;
  ScriptedDialogs dialogs;
  FakeRows rows;
  ui::TasksPage tasks{dialogs};
  ui::ProcessPage process{rows, tasks, dialogs};
  ui::LogPage log{dialogs};
  int logPageShown = 0;   // how often the window was asked to show "4. Log"
  int taskPageShown = 0;  // ... and "2.Word Tasks"
};

}  // namespace plenwick::testing
