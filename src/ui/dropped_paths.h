#pragma once
// What a drag from a file manager carries, sorted the way the main window takes it: a
// folder becomes the source folder, files become rows of the document list.

#include <QString>
#include <QStringList>

class QMimeData;

namespace plenwick::ui {

struct DroppedPaths {
  QString folder;         // the first folder dropped, if any
  QStringList documents;  // every file dropped, in the order given
  bool empty() const { return folder.isEmpty() && documents.isEmpty(); }
};

// Only local, existing entries count; anything else in the drag is ignored.
DroppedPaths SortDroppedPaths(const QMimeData& data);

}  // namespace plenwick::ui
