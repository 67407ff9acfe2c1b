#pragma once
// The "old_" backup a run leaves beside a document it saves. Made just before the save,
// from the file as the pass opened it, and only for a document that is about to be saved:
// a failed or unchanged document keeps whatever backup it had.

#include <string>

#include "util/file_stamp.h"

namespace plenwick::engine {

// The backup of generation `generation` for the document at `path`: generation 1 is
// "old_<name>", generation n > 1 "old_<n>_<name>", in the document's folder.
std::string BackupPathFor(const std::string& path, int generation);

// Copies the document to its backup and answers the backup's path. The copy is written
// beside it under a temporary name and then moved into place, so that an older backup is
// only ever replaced by a whole copy. `keepEarlier`: an existing backup is kept and the
// copy takes the next free generation (old_<name>, then old_2_<name>, old_3_<name>, ...);
// otherwise it replaces "old_<name>". Raises std::runtime_error("backup could not be
// made: ...") when it cannot, and another when the document is no longer the version
// `openedAs` (null: not known) before or after the copy: a backup of anything else would
// not hold the document as the pass found it.
std::string MakeBackup(const std::string& path, bool keepEarlier, const util::FileStamp* openedAs);

}  // namespace plenwick::engine
