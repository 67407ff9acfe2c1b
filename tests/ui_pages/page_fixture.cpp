#include "page_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <fstream>

#include "automation/provider_registry.h"
#include "automation/provider_workers.h"
#include "ui/pages/page_wiring.h"

namespace plenwick::testing {

bool ScriptedDialogs::Confirm(QWidget* parent, const QString& text) {
  confirmations << text;
  if (realConfirm) return PageDialogs::Confirm(parent, text);
  if (confirmAnswers.empty()) {
    ADD_FAILURE() << "unexpected confirmation: " << text.toStdString();
    return false;
  }
  const bool answer = confirmAnswers.front();
  confirmAnswers.pop_front();
  return answer;
}

void ScriptedDialogs::ShowError(QWidget*, const QString& text) { errors << text; }

void ScriptedDialogs::Inform(QWidget*, const QString& text) { informs << text; }

int ScriptedDialogs::ChooseEarlierRun(QWidget*, const std::vector<std::string>& descriptions) {
  earlierRunLists.push_back(descriptions);
  if (earlierRunAnswers.empty()) {
    ADD_FAILURE() << "unexpected list of earlier runs";
    return -1;
  }
  const int answer = earlierRunAnswers.front();
  earlierRunAnswers.pop_front();
  return answer;
}

QString ScriptedDialogs::ReplaceListFileName(QWidget*) {
  if (listNames.empty()) {
    ADD_FAILURE() << "unexpected open dialog";
    return {};
  }
  const QString name = listNames.front();
  listNames.pop_front();
  return name;
}

bool ScriptedDialogs::ReplaceListOptions(QWidget*, engine::ReplaceListOptions& options) {
  if (listOptions.empty()) {
    ADD_FAILURE() << "unexpected list options box";
    return false;
  }
  const auto answer = listOptions.front();
  listOptions.pop_front();
  if (answer) options = *answer;
  return answer.has_value();
}

QString ScriptedDialogs::SaveFileName(QWidget*, const QString& filter) {
  EXPECT_EQ(filter, QStringLiteral("RTF (*.rtf)"));
  if (saveNames.empty()) {
    ADD_FAILURE() << "unexpected save dialog";
    return {};
  }
  const QString name = saveNames.front();
  saveNames.pop_front();
  return name;
}

PagesTest::PagesTest() {
  // Preferred over any real provider linked in.
  automation::RegisterProvider("Word.Application", "recording", 1000,
                               [this] { return word.Application(); });
  // One recorder stands for the word processor: a run gets one worker.
  automation::MarkProviderOneWorker("Word.Application", "recording");
  // Unique per process as well: ctest runs test cases as parallel processes.
  static int instance = 0;
  folder = std::filesystem::temp_directory_path() /
           ("plenwick-pages-" + std::to_string(QCoreApplication::applicationPid()) + "-" +
            std::to_string(++instance));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ui::ConnectPages(tasks, process, log, [this] { ++logPageShown; },
                   [this] { ++taskPageShown; });
  log.SetClock([] { return QDateTime(QDate(2009, 3, 17), QTime(14, 3, 27)); });
  for (QWidget* page : {static_cast<QWidget*>(&tasks), static_cast<QWidget*>(&process),
                        static_cast<QWidget*>(&log)}) {
    page->resize(716, 528);
    page->show();
  }
}

PagesTest::~PagesTest() {
  automation::UnregisterProvider("Word.Application", "recording");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void PagesTest::AddFromMenu(const char* item) {
  auto* action = tasks.findChild<QAction*>(QString::fromUtf8(item));
  ASSERT_NE(action, nullptr) << item;
  action->trigger();
}

void PagesTest::TypeInto(const char* control, const QString& text) {
  QWidget* widget = tasks.findChild<QWidget*>(QString::fromUtf8(control));
  ASSERT_NE(widget, nullptr) << control;
  QLineEdit* edit = qobject_cast<QLineEdit*>(widget);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) edit = combo->lineEdit();
  ASSERT_NE(edit, nullptr) << control;
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

void PagesTest::SelectRow(int row) {
  auto* list = Find<QListWidget>(&tasks, "ListBox1");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row)).center());
}

void PagesTest::ClickCheck(const char* name) {
  auto* box = tasks.findChild<QCheckBox*>(QString::fromUtf8(name));
  ASSERT_NE(box, nullptr) << name;
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

std::string PagesTest::Document(const std::string& name) {
  const auto path = folder / name;
  std::ofstream(path, std::ios::binary) << "document";
  return path.string();
}

int PagesTest::QuitCalls() const {
  int quits = 0;
  for (const auto& line : word.Calls()) quits += line.rfind("Word call Quit(", 0) == 0 ? 1 : 0;
  return quits;
}

}  // namespace plenwick::testing
