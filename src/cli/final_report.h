#pragma once
// What plenwick-batch prints and writes at the end: the report of its run (or the JSON
// totals), the protection summary, the RTF report and the CSV; or the report of several
// runs built from their JSON lines.

#include <vector>

#include "batch_options.h"
#include "engine/parallel_run.h"

namespace plenwick::cli {

// After `run` is over; `results`: every listed document's, in list order. Returns the
// exit status.
int ReportRun(const BatchOptions& options, const engine::ParallelRun& run,
              const std::vector<engine::DocumentResult>& results);

// The report of several runs (shards) from their JSON lines; nothing is processed.
// Returns the exit status.
int ReportFromJson(const BatchOptions& options);

}  // namespace plenwick::cli
