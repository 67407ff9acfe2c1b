#pragma once
// Which documents a run of plenwick-batch processes: those named on the command line and
// listed by --files-from, folders searched; of those this run's --shard, with what its
// journal says is done already.

#include <string>
#include <vector>

#include "batch_options.h"
#include "console_run.h"
#include "journal.h"

namespace plenwick::cli {

// The whole list, before --shard. Raises UsageError when the --files-from list cannot be
// read or a path names no file or folder.
std::vector<std::string> FindDocuments(const BatchOptions& options);

// This run's part of `documents`; each one `journal` (may be null) has finished carries
// its result.
std::vector<ListedDocument> ThisRunsPart(const std::vector<std::string>& documents,
                                         const BatchOptions& options, const Journal* journal);

}  // namespace plenwick::cli
