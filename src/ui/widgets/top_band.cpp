#include "ui/widgets/top_band.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

#include "ui/widgets/looks.h"

namespace plenwick::ui {

namespace {

QToolButton* BandButton(const QString& text, const QString& name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setProperty("glow", true);
  button->setFixedSize(23, 19);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

TopBand::TopBand(QWidget* parent)
    : QWidget(parent),
      minimize_(BandButton(QStringLiteral("\u2013"), "buttonMinimize", this)),
      close_(BandButton(QStringLiteral("\u00d7"), "buttonClose", this)) {
  setFixedHeight(kHeight);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->setSpacing(2);
  layout->addStretch(1);
  layout->addWidget(minimize_);
  layout->addWidget(close_);
  connect(minimize_, &QToolButton::clicked, this, &TopBand::MinimizeClicked);
  connect(close_, &QToolButton::clicked, this, &TopBand::CloseClicked);
}

void TopBand::SetTitleWidget(QWidget* title) {
  auto* layout = static_cast<QHBoxLayout*>(this->layout());
  layout->insertWidget(0, title, 0, Qt::AlignLeft | Qt::AlignTop);
}

void TopBand::paintEvent(QPaintEvent*) {
  const LookColours& c = CurrentColours();
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, c.bandTop);
  g.setColorAt(1, c.bandBottom);
  p.fillRect(rect(), g);
}

void TopBand::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && window()->windowHandle()) {
    window()->windowHandle()->startSystemMove();
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace plenwick::ui
