#pragma once
// The names this program gives its backups: "old_" before the document's file name
// (BackupPathFor), also for the earlier generations a run may keep ("old_2_report.docx",
// ...). A search leaves them out unless asked not to, so that a second run never takes a
// backup for a document.

namespace plenwick::util {

// Matches every backup name, in the wildcard syntax of the searches (any letter case).
inline constexpr char kBackupsPattern[] = "old_*";

}  // namespace plenwick::util
