#include "ui/pages/document_opening.h"

#include <QFileInfo>

#include "engine/backup_copy.h"
#include "ui/widgets/shell_open.h"

namespace plenwick::ui {

QString NewestBackupOf(const QString& path) {
  // Kept generations take the next free number, so they follow each other from 1.
  QString newest;
  for (int generation = 1; generation < 100000; ++generation) {
    const QString backup = QString::fromStdString(engine::BackupPathFor(path.toStdString(), generation));
    if (!QFileInfo(backup).isFile()) return newest;
    newest = backup;
  }
  return newest;
}

void OpenDocument(const QString& path) { ShellOpen::File(path); }

void OpenContainingFolder(const QString& path) { ShellOpen::File(QFileInfo(path).absolutePath()); }

}  // namespace plenwick::ui
