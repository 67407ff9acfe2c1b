#include "ui/widgets/reflection_image.h"

#include <QPainter>

namespace plenwick::ui {

ReflectionImage::ReflectionImage(QWidget* parent) : QWidget(parent) {}

void ReflectionImage::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void ReflectionImage::SetReflection(int reflection, int axis) {
  reflection_ = reflection;
  axis_ = axis;
  update();
}

void ReflectionImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  // The picture keeps its proportions and takes the upper part; its mirror the rest.
  const int room = height() * 2 / 3;
  const QPixmap shown = picture_.scaled(width(), room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  const int left = (width() - shown.width()) / 2;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(left, 0, shown);

  QImage mirror = shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied).mirrored(false, true);
  {
    QPainter m(&mirror);
    m.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient fade(0, 0, 0, mirror.height() / 2.0);
    fade.setColorAt(0, QColor(0, 0, 0, qBound(0, reflection_, 255)));
    fade.setColorAt(1, QColor(0, 0, 0, 0));
    m.fillRect(mirror.rect(), fade);
  }
  p.drawImage(left, shown.height() + axis_ / 5, mirror);
}

}  // namespace plenwick::ui
