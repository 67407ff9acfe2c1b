#pragma once
// The tab column of an OfficePager: draws one tab per page, selects a page on a press
// and moves the pressed page when the mouse is released over another tab.

#include <QRect>
#include <QWidget>

namespace plenwick::ui {

class OfficePager;

class OfficeTabColumn : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFirstTabTop = 4;
  static constexpr int kTabHeight = 28;

  explicit OfficeTabColumn(OfficePager* pager);

  QRect TabRect(int position) const;
  int TabAt(QPoint point) const;  // -1 when no tab is there
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  OfficePager* pager_;
  int pressed_ = -1;
  int hot_ = -1;
};

}  // namespace plenwick::ui
