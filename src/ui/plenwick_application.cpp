#include "ui/plenwick_application.h"

#include <QStyleFactory>

#include "ui/app_title.h"
#include "ui/widgets/guarded.h"

namespace plenwick::ui {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationDisplayName(ApplicationTitleFrom(applicationFilePath()));
  // One base style everywhere, so that the looks come out alike on every desktop.
  if (QStyle* fusion = QStyleFactory::create("Fusion")) setStyle(fusion);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunGuarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace plenwick::ui
