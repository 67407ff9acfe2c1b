#pragma once
// The options of plenwick-batch for large runs: workers, lists of paths, shards,
// journals and reports merged from JSON lines.

#include <string>
#include <vector>

#include "batch_options.h"

namespace plenwick::cli {

// Handles args[i] when it is one of these options (advancing i past its value) and
// returns true; false for any other argument. Raises UsageError for a bad value.
bool ParseScaleOption(const std::vector<std::string>& args, size_t& i, BatchOptions& options);

// The number of workers --jobs 0 stands for: the number of cores (at least 1).
int DefaultJobs();

}  // namespace plenwick::cli
