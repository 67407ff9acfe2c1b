#include "ui/widgets/app_styler.h"

#include <QApplication>

namespace plenwick::ui {

AppStyler::AppStyler(TTMSStyle style, QObject* parent) : QObject(parent), style_(style) {}

void AppStyler::SetStyle(TTMSStyle style) {
  if (style == style_) return;
  style_ = style;
  ApplyCurrent();
  emit Change();
}

void AppStyler::ApplyCurrent() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) ApplyLook(*app, style_);
}

}  // namespace plenwick::ui
