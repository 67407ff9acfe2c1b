#include "ui/widgets/shader_panel.h"

#include <QPainter>

#include "ui/widgets/looks.h"

namespace plenwick::ui {

ShaderPanel::ShaderPanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(false);
}

void ShaderPanel::SetHorizontal(bool horizontal) {
  horizontal_ = horizontal;
  update();
}

void ShaderPanel::paintEvent(QPaintEvent* event) {
  const LookColours& c = CurrentColours();
  QPainter p(this);
  QLinearGradient g(0, 0, horizontal_ ? width() : 0, horizontal_ ? 0 : height());
  g.setColorAt(0, c.light);
  g.setColorAt(0.6, c.window);
  g.setColorAt(1, c.dark);
  p.fillRect(rect(), g);
  p.end();
  QFrame::paintEvent(event);
}

}  // namespace plenwick::ui
