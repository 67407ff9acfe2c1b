#include "ui/help_links.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace plenwick::ui {

QString HelpFilePath() {
  const QString folder = QCoreApplication::applicationDirPath();
  const QString beside = folder + "/Help/plenwick.html";
  // An installed program finds its help under share/, as Linux programs keep their data.
  const QString shared = QFileInfo(folder + "/../share/plenwick/plenwick.html").absoluteFilePath();
  return !QFileInfo::exists(beside) && QFileInfo::exists(shared) ? shared : beside;
}

QUrl HomePageUrl() {
  const QString configured = QStringLiteral(PLENWICK_HOME_PAGE);
  return configured.isEmpty() ? QUrl::fromLocalFile(HelpFilePath()) : QUrl(configured);
}

}  // namespace plenwick::ui
