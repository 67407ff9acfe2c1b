#include "ui/widgets/circular_progress.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

#include "ui/widgets/looks.h"

namespace plenwick::ui {

namespace {
constexpr int kDots = 12;
}

CircularProgress::CircularProgress(QWidget* parent) : QWidget(parent) {
  timer_.setInterval(100);
  connect(&timer_, &QTimer::timeout, this, &CircularProgress::Advance);
  if (isEnabled()) timer_.start();
}

void CircularProgress::Advance() {
  position_ = (position_ + step_) % 100;
  update();
}

void CircularProgress::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    if (isEnabled()) timer_.start();
    else timer_.stop();
    update();
  }
  QWidget::changeEvent(event);
}

void CircularProgress::paintEvent(QPaintEvent*) {
  const LookColours& c = CurrentColours();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal side = qMin(width(), height());
  const qreal radius = side / 2 - side / 10;
  const qreal dot = side / 14;
  p.translate(width() / 2.0, height() / 2.0);
  const int lead = position_ * kDots / 100;
  for (int i = 0; i < kDots; ++i) {
    const int age = (lead - i + kDots) % kDots;  // 0 is the bright dot
    QColor colour = isEnabled() ? c.accent.darker(130) : c.dark;
    colour.setAlphaF(isEnabled() ? 1.0 - age / qreal(kDots + 2) : 0.6);
    const qreal angle = 2 * M_PI * i / kDots - M_PI / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(radius * qCos(angle), radius * qSin(angle)), dot, dot);
  }
}

}  // namespace plenwick::ui
