#pragma once
// A panel whose background is a gradient in the current look, from light at the top to
// the look's darker shade at the bottom, inside a thin frame.

#include <QFrame>

namespace plenwick::ui {

class ShaderPanel : public QFrame {
  Q_OBJECT

 public:
  explicit ShaderPanel(QWidget* parent = nullptr);

  // Horizontal gradient (left to right) instead of vertical.
  void SetHorizontal(bool horizontal);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool horizontal_ = false;
};

}  // namespace plenwick::ui
