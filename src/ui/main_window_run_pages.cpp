// The pages "2.Word Tasks", "3.Process" and "4. Log" in the main window's pager, and the
// document list as a run reads it.

#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/document_list_view.h"
#include "ui/main_window.h"
#include "ui/pages/log_page.h"
#include "ui/pages/page_wiring.h"
#include "ui/pages/process_page.h"
#include "ui/pages/tasks_page.h"
#include "ui/widgets/office_pager.h"

namespace plenwick::ui {

namespace {

// The page widget fills its pager page. It is renamed: the pager page carries the design
// name, and two widgets of one window must not share it.
void Host(OfficePage* page, QWidget* content, const char* name) {
  content->setObjectName(name);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
}

}  // namespace

void TformMain::buildTasksPage() {
  // Starts on the blank editor sheet AdvTabSheet4.
  tasksPage = new TasksPage(FDialogs);
  Host(AdvOfficePage4, tasksPage, "tasksPage");
}

void TformMain::buildProcessPage() {
  processPage = new ProcessPage(*this, *tasksPage, FDialogs);
  Host(AdvOfficePage5, processPage, "processPage");
}

void TformMain::buildLogPage() {
  logPage = new LogPage(FDialogs);
  Host(AdvOfficePage6, logPage, "logPage");
}

void TformMain::connectRunPages() {
  ConnectPages(
      *tasksPage, *processPage, *logPage,
      // After a run: whatever page stands at position 5, even after the tabs were dragged.
      [this] { AdvOfficePager1->SetActivePageIndex(5); },
      [this] { AdvOfficePager1->SetActivePage(AdvOfficePage4); });
  // While a run works on the document list and the task list, neither can be changed.
  connect(processPage, &ProcessPage::runningChanged, this, [this](bool running) {
    AdvOfficePage3->setEnabled(!running);
    tasksPage->setEnabled(!running);
  });
}

int TformMain::rowCount() const { return listFiles->topLevelItemCount(); }

bool TformMain::rowChecked(int row) const {
  return listFiles->topLevelItem(row)->checkState(DocumentListView::colFilename) == Qt::Checked;
}

std::string TformMain::rowPath(int row) const {
  return DocumentListView::PathOf(listFiles->topLevelItem(row)).toStdString();
}

void TformMain::selectRow(int row) { listFiles->setCurrentItem(listFiles->topLevelItem(row)); }

std::string TformMain::passwordText() const { return editPassword->text().toStdString(); }

}  // namespace plenwick::ui
