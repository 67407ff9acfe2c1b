#include "ui/help_links.h"

#include <QCoreApplication>

namespace plenwick::ui {

QString HelpFilePath() {
  return QCoreApplication::applicationDirPath() + "/Help/plenwick.html";
}

QUrl HomePageUrl() {
  const QString configured = QStringLiteral(PLENWICK_HOME_PAGE);
  return configured.isEmpty() ? QUrl::fromLocalFile(HelpFilePath()) : QUrl(configured);
}

}  // namespace plenwick::ui
