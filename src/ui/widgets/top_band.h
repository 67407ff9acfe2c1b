#pragma once
// The band across the top of a window without the usual title bar buttons: it holds a
// title widget at its left and a minimize and a close button at its right, and
// dragging the band moves the window.

#include <QWidget>

class QToolButton;

namespace plenwick::ui {

class TopBand : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 27;

  explicit TopBand(QWidget* parent = nullptr);

  // Puts `title` at the band's left (the band takes it over).
  void SetTitleWidget(QWidget* title);
  QToolButton* MinimizeButton() const { return minimize_; }
  QToolButton* CloseButton() const { return close_; }

 signals:
  void MinimizeClicked();
  void CloseClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QToolButton* minimize_;
  QToolButton* close_;
};

}  // namespace plenwick::ui
