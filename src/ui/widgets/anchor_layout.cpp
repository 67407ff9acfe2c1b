#include "ui/widgets/anchor_layout.h"

#include <QWidget>
#include <QWidgetItem>

namespace plenwick::ui {

AnchorLayout::AnchorLayout(QWidget* parent, QSize designSize)
    : QLayout(parent), designSize_(designSize) {
  setContentsMargins(0, 0, 0, 0);
}

AnchorLayout::~AnchorLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void AnchorLayout::Place(QWidget* widget, QRect design, int anchors) {
  addChildWidget(widget);
  const QSize hint = widget->sizeHint();
  if (design.width() <= 0) design.setWidth(hint.width());
  if (design.height() <= 0) design.setHeight(hint.height());
  entries_.append({new QWidgetItem(widget), design, anchors});
  invalidate();
}

void AnchorLayout::addItem(QLayoutItem* item) {
  entries_.append({item, QRect(QPoint(0, 0), item->sizeHint()), akTopLeft});
}

QLayoutItem* AnchorLayout::itemAt(int index) const {
  return index >= 0 && index < entries_.size() ? entries_[index].item : nullptr;
}

QLayoutItem* AnchorLayout::takeAt(int index) {
  if (index < 0 || index >= entries_.size()) return nullptr;
  return entries_.takeAt(index).item;
}

int AnchorLayout::count() const { return int(entries_.size()); }

QSize AnchorLayout::sizeHint() const { return designSize_; }

QSize AnchorLayout::minimumSize() const { return designSize_; }

void AnchorLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const int dx = rect.width() - designSize_.width();
  const int dy = rect.height() - designSize_.height();
  for (const Entry& e : entries_) {
    QRect r = e.design;
    if (e.anchors & akRight) {
      if (e.anchors & akLeft) r.setWidth(r.width() + dx);
      else r.moveLeft(r.left() + dx);
    }
    if (e.anchors & akBottom) {
      if (e.anchors & akTop) r.setHeight(r.height() + dy);
      else r.moveTop(r.top() + dy);
    }
    e.item->setGeometry(r.translated(rect.topLeft()));
  }
}

}  // namespace plenwick::ui
