#pragma once
// Opening a listed document, its folder or its backup with the programs the system has
// for them (through ShellOpen, which tests answer). A document of the list and a row of
// the changes table offer the same.

#include <QString>

namespace plenwick::ui {

// The newest backup a run left of the document at `path` (old_<name>, or the highest
// generation old_<n>_<name> kept after it); empty when there is none.
QString NewestBackupOf(const QString& path);

void OpenDocument(const QString& path);
// The folder that holds `path`.
void OpenContainingFolder(const QString& path);

}  // namespace plenwick::ui
