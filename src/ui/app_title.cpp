#include "ui/app_title.h"

#include <QFileInfo>

namespace plenwick::ui {

QString ApplicationTitleFrom(const QString& programPath) {
  const QString name = QFileInfo(programPath).completeBaseName();
  return name.left(1) + name.mid(1).toLower();
}

}  // namespace plenwick::ui
