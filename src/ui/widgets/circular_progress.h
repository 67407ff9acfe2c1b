#pragma once
// A circular busy indicator: a ring of dots of which one is bright, turning on its own
// timer while the widget is enabled and standing still while it is disabled.

#include <QTimer>
#include <QWidget>

namespace plenwick::ui {

class CircularProgress : public QWidget {
  Q_OBJECT

 public:
  explicit CircularProgress(QWidget* parent = nullptr);

  int Step() const { return step_; }
  void SetStep(int step) { step_ = step; }
  int Interval() const { return timer_.interval(); }
  void SetInterval(int ms) { timer_.setInterval(ms); }
  int Position() const { return position_; }  // 0 to 99
  bool Spinning() const { return timer_.isActive(); }

  // One step forward; the timer calls it, and so can a caller that keeps the event
  // loop busy and repaints by hand.
  void Advance();

  QSize sizeHint() const override { return {60, 60}; }

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QTimer timer_;
  int step_ = 5;
  int position_ = 0;
};

}  // namespace plenwick::ui
