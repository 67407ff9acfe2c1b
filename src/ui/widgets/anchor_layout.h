#pragma once
// Places children at their design rectangles and keeps chosen edges at a fixed
// distance from the parent's edges as it resizes: anchored left and right, a child
// widens; anchored right only, it follows the right edge; likewise for top and bottom.
// The parent never shrinks below its design size.

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

namespace plenwick::ui {

enum Anchor {
  akLeft = 1,
  akTop = 2,
  akRight = 4,
  akBottom = 8,
  akTopLeft = akLeft | akTop,
  akTopRight = akTop | akRight,
  akBottomLeft = akLeft | akBottom,
  akBottomRight = akRight | akBottom,
  akWiden = akLeft | akTop | akRight,
  akAll = akLeft | akTop | akRight | akBottom,
};

class AnchorLayout : public QLayout {
 public:
  // `designSize` is the parent's client size the rectangles were laid out for.
  AnchorLayout(QWidget* parent, QSize designSize);
  ~AnchorLayout() override;

  // Adds `widget` at `design` (left, top, width, height) with the given anchors.
  // A zero width or height keeps the widget's own size hint in that direction.
  void Place(QWidget* widget, QRect design, int anchors = akTopLeft);

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  struct Entry {
    QLayoutItem* item;
    QRect design;
    int anchors;
  };
  QList<Entry> entries_;
  QSize designSize_;
};

}  // namespace plenwick::ui
