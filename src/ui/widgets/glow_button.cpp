#include "ui/widgets/glow_button.h"

#include <QMenu>

namespace plenwick::ui {

GlowButton::GlowButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
  setText(caption);
  setProperty("glow", true);  // the looks' style sheets select on this
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

void GlowButton::SetDropDownMenu(QMenu* menu) {
  setMenu(menu);
  setPopupMode(QToolButton::InstantPopup);
}

}  // namespace plenwick::ui
