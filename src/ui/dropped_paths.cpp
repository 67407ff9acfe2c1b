#include "ui/dropped_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace plenwick::ui {

DroppedPaths SortDroppedPaths(const QMimeData& data) {
  DroppedPaths dropped;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) continue;
    const QFileInfo entry(url.toLocalFile());
    // Native separators, as the search lists its paths.
    const QString path = QDir::toNativeSeparators(entry.absoluteFilePath());
    if (entry.isDir()) {
      if (dropped.folder.isEmpty()) dropped.folder = path;
    } else if (entry.isFile()) {
      dropped.documents.append(path);
    }
  }
  return dropped;
}

}  // namespace plenwick::ui
