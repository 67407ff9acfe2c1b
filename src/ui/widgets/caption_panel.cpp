#include "ui/widgets/caption_panel.h"

#include <QPainter>

#include "ui/widgets/looks.h"

namespace plenwick::ui {

CaptionPanel::CaptionPanel(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {
  setContentsMargins(1, kCaptionHeight, 1, 1);
}

void CaptionPanel::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void CaptionPanel::paintEvent(QPaintEvent*) {
  const LookColours& c = CurrentColours();
  QPainter p(this);
  p.fillRect(rect(), c.window);
  const QRect bar(0, 0, width(), kCaptionHeight);
  QLinearGradient g(bar.topLeft(), bar.bottomLeft());
  g.setColorAt(0, c.bandTop);
  g.setColorAt(1, c.bandBottom);
  p.fillRect(bar, g);
  QFont f = font();
  f.setBold(true);
  p.setFont(f);
  p.setPen(c.text);
  p.drawText(bar.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, caption_);
  p.setPen(c.border);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace plenwick::ui
