#pragma once
// A button drawn in the current look (gradient face that lights up under the pointer),
// optionally with a picture and a drop-down menu that opens from its whole face.

#include <QToolButton>

class QMenu;

namespace plenwick::ui {

class GlowButton : public QToolButton {
  Q_OBJECT

 public:
  explicit GlowButton(const QString& caption = QString(), QWidget* parent = nullptr);

  // The whole face opens `menu` (not owned).
  void SetDropDownMenu(QMenu* menu);
};

}  // namespace plenwick::ui
