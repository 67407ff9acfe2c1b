#pragma once
// The results of a run as a spreadsheet reads them: one row per processed document.

#include <string>
#include <vector>

#include "engine/run_results.h"

namespace plenwick::engine {

// A UTF-8 text with a byte-order mark, RFC 4180 quoting and CR LF line ends. Header:
// "Folder", "File name", "Words", "Letters", "Status", "Error", "Engine", then one
// column per task named as `taskCaptions` names it (see TaskCaption). One row per
// document, in run order: its folder, file name, words and letters, "ok" or "failed",
// the reason of a failure, the provider that served the run, and what each task
// changed. Counts that were not taken or are not known are empty cells.
std::string BuildResultsCsv(const RunResults& engine, const std::vector<std::string>& taskCaptions);

// The header alone, as before the first run.
std::string EmptyResultsCsv();

// The folder part of a path, without the separator that ends it.
std::string FolderOf(const std::string& path);

}  // namespace plenwick::engine
