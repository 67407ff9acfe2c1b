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
  tasksPage_ = new TasksPage(dialogs_);
  Host(pageWordTasks_, tasksPage_, "tasksPage");
}

void TformMain::buildProcessPage() {
  processPage_ = new ProcessPage(*this, *tasksPage_, dialogs_);
  Host(pageProcess_, processPage_, "processPage");
}

void TformMain::buildLogPage() {
  logPage_ = new LogPage(dialogs_);
  Host(pageLog_, logPage_, "logPage");
}

void TformMain::connectRunPages() {
  ConnectPages(
      *tasksPage_, *processPage_, *logPage_,
      // After a run: whatever page stands at position 5, even after the tabs were dragged.
      [this] { pager_->SetActivePageIndex(5); },
      [this] { pager_->SetActivePage(pageWordTasks_); });
  // While a run works on the document list and the task list, neither can be changed.
  connect(processPage_, &ProcessPage::runningChanged, this, [this](bool running) {
    pageSelectSource_->setEnabled(!running);
    tasksPage_->setEnabled(!running);
  });
}

int TformMain::rowCount() const { return listFiles_->topLevelItemCount(); }

bool TformMain::rowChecked(int row) const {
  return listFiles_->topLevelItem(row)->checkState(DocumentListView::colFilename) == Qt::Checked;
}

std::string TformMain::rowPath(int row) const {
  return DocumentListView::PathOf(listFiles_->topLevelItem(row)).toStdString();
}

void TformMain::selectRow(int row) { listFiles_->setCurrentItem(listFiles_->topLevelItem(row)); }

std::string TformMain::passwordText() const { return editPassword_->text().toStdString(); }

}  // namespace plenwick::ui
