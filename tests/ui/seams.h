#pragma once
// Records what the windows ask of the user and the desktop, and answers in place of the
// real boxes, folder chooser, save dialog and shell.

#include <QList>
#include <QStringList>
#include <QUrl>

#include <optional>

#include "ui/widgets/folder_chooser.h"
#include "ui/widgets/message_boxes.h"

namespace plenwick::testing {

class Seams {
 public:
  Seams();   // installs every interceptor
  ~Seams();  // removes them

  // Boxes asked for, and the answers to give in turn (then the default button).
  QList<ui::BoxRequest> boxes;
  QList<QMessageBox::StandardButton> answers;

  // Folder chooser requests, and the answers (nothing = cancelled).
  QList<ui::FolderChooser::Request> folderRequests;
  QList<std::optional<QString>> folderAnswers;

  // Save dialog requests (their filters), and the names to answer (then cancelled).
  QStringList saveFilters;
  QStringList saveAnswers;

  // Open dialog requests (their filters), and the names to answer (then cancelled).
  QStringList openFilters;
  QStringList openAnswers;

  QList<QUrl> opened;
  // When set, opening anything fails with this error.
  QString openError;
};

}  // namespace plenwick::testing
