#include "ui/widgets/contrast.h"

#include <algorithm>
#include <cmath>

namespace plenwick::ui {

namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
  return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

double WorstContrast(const QColor& text, std::initializer_list<QColor> backgrounds) {
  double worst = 21.0;
  for (const QColor& back : backgrounds) worst = std::min(worst, ContrastRatio(text, back));
  return worst;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextOn(const QColor& preferred, std::initializer_list<QColor> backgrounds) {
  if (WorstContrast(preferred, backgrounds) >= kReadableContrast) return preferred;
  const QColor black(Qt::black), white(Qt::white);
  return WorstContrast(black, backgrounds) >= WorstContrast(white, backgrounds) ? black : white;
}

}  // namespace plenwick::ui
