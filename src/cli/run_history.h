#pragma once
// plenwick-batch and the run history: --history DIR keeps a record of the run in a
// folder of its own under DIR (--keep-runs N then removes all but the newest N), and
// --undo RUN_FOLDER puts back what the recorded run saved.

#include <cstddef>
#include <string>
#include <vector>

#include "batch_options.h"
#include "engine/parallel_run.h"

namespace plenwick::cli {

// Records the run that `run` made (its documents' `results` in list order, each one's
// `indexes` in the whole list, the `report` as built) in --history. Says on standard
// error where the record is; false, after saying why, when it cannot be written.
bool RecordRun(const BatchOptions& options, const engine::ParallelRun& run,
               const std::vector<engine::DocumentResult>& results,
               const std::vector<size_t>& indexes, const std::vector<std::string>& report);

// --undo: undoes the recorded run and prints what was put back and what was left. Returns
// the exit status: 0 when every document the run saved was put back.
int UndoRecordedRun(const BatchOptions& options);

}  // namespace plenwick::cli
