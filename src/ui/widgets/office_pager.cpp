#include "ui/widgets/office_pager.h"

#include <QHBoxLayout>
#include <QStackedWidget>

#include "ui/widgets/office_tab_column.h"

namespace plenwick::ui {

OfficePage::OfficePage(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {}

void OfficePage::SetCaption(const QString& caption) {
  caption_ = caption;
  emit TabChanged();
}

void OfficePage::SetTabEnabled(bool enabled) {
  tabEnabled_ = enabled;
  emit TabChanged();
}

OfficePager::OfficePager(QWidget* parent)
    : QWidget(parent), tabs_(new OfficeTabColumn(this)), stack_(new QStackedWidget(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tabs_);
  layout->addWidget(stack_, 1);
  stack_->setObjectName("pages");
  stack_->setFrameShape(QFrame::StyledPanel);
}

void OfficePager::AddPage(OfficePage* page) {
  pages_.append(page);
  stack_->addWidget(page);
  connect(page, &OfficePage::TabChanged, tabs_, qOverload<>(&QWidget::update));
  if (!active_ && page->TabEnabled()) SetActivePage(page);
  tabs_->update();
}

OfficePage* OfficePager::Page(int position) const {
  return position >= 0 && position < pages_.size() ? pages_[position] : nullptr;
}

int OfficePager::PagePosition(const OfficePage* page) const {
  return int(pages_.indexOf(const_cast<OfficePage*>(page)));
}

bool OfficePager::SetActivePage(OfficePage* page) {
  if (!page || !pages_.contains(page) || !page->TabEnabled()) return false;
  if (page == active_) return true;
  active_ = page;
  stack_->setCurrentWidget(page);
  tabs_->update();
  emit Change();
  return true;
}

bool OfficePager::SetActivePageIndex(int position) { return SetActivePage(Page(position)); }

void OfficePager::MovePage(int from, int to) {
  if (from < 0 || from >= pages_.size() || to < 0 || to >= pages_.size() || from == to) return;
  pages_.move(from, to);
  tabs_->update();
  emit PagesMoved();
}

}  // namespace plenwick::ui
