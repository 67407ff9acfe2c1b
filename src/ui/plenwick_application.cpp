#include "ui/plenwick_application.h"

#include <QStyleFactory>

#include "ui/app_title.h"
#include "ui/widgets/guarded.h"

namespace plenwick::ui {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The title goes in as the application's name, not as its display name: a platform
  // window adds a display name that was set to every caption ("... — Plenwick"), and the
  // caption must read exactly as the window sets it. Message boxes read it back through
  // applicationDisplayName(), which falls back to the name.
  setApplicationName(ApplicationTitleFrom(applicationFilePath()));
  // Under a style sheet Qt stops handing a window's font down to its children, so every
  // change of look would give the controls the application's font; the looks change
  // colours only.
  setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
  // One base style everywhere, so that the looks come out alike on every desktop.
  if (QStyle* fusion = QStyleFactory::create("Fusion")) setStyle(fusion);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunGuarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace plenwick::ui
