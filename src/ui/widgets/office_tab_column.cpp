#include "ui/widgets/office_tab_column.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/widgets/looks.h"
#include "ui/widgets/office_pager.h"

namespace plenwick::ui {

OfficeTabColumn::OfficeTabColumn(OfficePager* pager) : QWidget(pager), pager_(pager) {
  setObjectName("tabColumn");
  setFixedWidth(OfficePager::kTabColumnWidth);
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover);
}

QSize OfficeTabColumn::sizeHint() const {
  return {OfficePager::kTabColumnWidth, kFirstTabTop + pager_->PageCount() * kTabHeight};
}

QRect OfficeTabColumn::TabRect(int position) const {
  return {2, kFirstTabTop + position * kTabHeight, width() - 2, kTabHeight - 2};
}

int OfficeTabColumn::TabAt(QPoint point) const {
  for (int i = 0; i < pager_->PageCount(); ++i) {
    if (TabRect(i).adjusted(0, -1, 0, 1).contains(point)) return i;
  }
  return -1;
}

void OfficeTabColumn::paintEvent(QPaintEvent*) {
  const LookColours& c = CurrentColours();
  const LookTextColours text = TextColoursOf(CurrentLook());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, width(), 0);
  back.setColorAt(0, TabColumnLeft(CurrentLook()));
  back.setColorAt(1, c.window);
  p.fillRect(rect(), back);
  for (int i = 0; i < pager_->PageCount(); ++i) {
    const OfficePage* page = pager_->Page(i);
    if (!page->TabEnabled()) continue;  // blank spacer tab
    const QRectF r = QRectF(TabRect(i)).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool active = page == pager_->ActivePage();
    const bool hot = i == hot_ && isEnabled();
    if (active || hot) {
      QPainterPath path;
      path.addRoundedRect(r.adjusted(0, 0, 6, 0), 4, 4);
      QLinearGradient g(r.topLeft(), r.bottomLeft());
      g.setColorAt(0, active ? c.accentLight : c.light);
      g.setColorAt(1, active ? c.accent : c.accentLight);
      p.fillPath(path, g);
      p.setPen(c.border);
      p.drawPath(path);
    }
    QFont f = font();
    f.setBold(active);
    p.setFont(f);
    p.setPen(!isEnabled() ? c.border : active ? text.tabActive : hot ? text.tabHot : text.tab);
    p.drawText(r.adjusted(10, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, page->Caption());
  }
}

void OfficeTabColumn::mousePressEvent(QMouseEvent* event) {
  pressed_ = -1;
  if (event->button() != Qt::LeftButton) return;
  const int tab = TabAt(event->position().toPoint());
  OfficePage* page = pager_->Page(tab);
  if (!page || !page->TabEnabled()) return;
  pressed_ = tab;
  pager_->SetActivePage(page);
}

void OfficeTabColumn::mouseMoveEvent(QMouseEvent* event) {
  const int tab = TabAt(event->position().toPoint());
  if (tab != hot_) {
    hot_ = tab;
    update();
  }
  setCursor(pressed_ >= 0 && tab >= 0 && tab != pressed_ ? Qt::DragMoveCursor : Qt::ArrowCursor);
}

void OfficeTabColumn::mouseReleaseEvent(QMouseEvent* event) {
  const int from = pressed_;
  pressed_ = -1;
  unsetCursor();
  if (event->button() != Qt::LeftButton || from < 0) return;
  const int to = TabAt(event->position().toPoint());
  if (to >= 0 && to != from) pager_->MovePage(from, to);
}

void OfficeTabColumn::leaveEvent(QEvent*) {
  hot_ = -1;
  update();
}

}  // namespace plenwick::ui
