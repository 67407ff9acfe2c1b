#pragma once
// What plenwick-batch asks the engine to do: its tasks, with how many workers, whether to
// back up or only preview, and the password.

#include "batch_options.h"
#include "engine/parallel_run.h"

namespace plenwick::cli {

// The request for `options`. The password moves into the request: it is wiped from
// `options`, as it must not outlive the run in memory.
engine::RunRequest RunRequestFrom(BatchOptions& options);

// The number of workers --jobs 0 stands for: the number of cores (at least 1).
int DefaultJobs();

}  // namespace plenwick::cli
