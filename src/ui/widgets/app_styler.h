#pragma once
// Holds the application's current look and applies a new one to the whole application.
// A style equal to the current one is ignored; otherwise the look is applied and then
// Change is raised, so that widgets that draw on the background can redraw.

#include <QObject>

#include "ui/widgets/looks.h"

namespace plenwick::ui {

class AppStyler : public QObject {
  Q_OBJECT

 public:
  explicit AppStyler(TTMSStyle style, QObject* parent = nullptr);

  TTMSStyle Style() const { return style_; }
  void SetStyle(TTMSStyle style);
  // Applies the current style (used once at start).
  void ApplyCurrent();

 signals:
  void Change();

 private:
  TTMSStyle style_;
};

}  // namespace plenwick::ui
