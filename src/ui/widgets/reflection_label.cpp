#include "ui/widgets/reflection_label.h"

#include <QPainter>

#include "ui/widgets/looks.h"

namespace plenwick::ui {

ReflectionLabel::ReflectionLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void ReflectionLabel::SetText(const QString& text) {
  text_ = text;
  updateGeometry();
  update();
}

QSize ReflectionLabel::sizeHint() const {
  const QFontMetrics m(font());
  return {m.horizontalAdvance(text_) + 8, m.height() + m.height() / 2};
}

void ReflectionLabel::paintEvent(QPaintEvent*) {
  const QFontMetrics m(font());
  const int baseline = m.ascent() + 1;
  QImage text(size(), QImage::Format_ARGB32_Premultiplied);
  text.fill(Qt::transparent);
  {
    QPainter p(&text);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(CurrentColours().text);
    p.drawText(4, baseline, text_);
  }
  // The mirror: the glyphs flipped at the baseline, fading from a third of their
  // strength to nothing.
  QImage mirror = text.copy(0, 0, width(), baseline + m.descent()).mirrored(false, true);
  {
    QPainter p(&mirror);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient fade(0, 0, 0, mirror.height() / 2.0);
    fade.setColorAt(0, QColor(0, 0, 0, 90));
    fade.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(mirror.rect(), fade);
  }
  QPainter p(this);
  p.drawImage(0, 0, text);
  p.drawImage(0, baseline + m.descent() - 2, mirror);
}

}  // namespace plenwick::ui
