#pragma once
// The report of a preview: said plainly at its top, the count report of the run, what
// each task would change, and the documents a real run would newly protect.

#include <string>
#include <vector>

#include "engine/run_results.h"

namespace plenwick::engine {

// The first line of every preview report.
extern const char* const kPreviewHeading;

// `taskCaptions` name the tasks as the task list shows them, in list order (a missing
// caption falls back to the kind's own name). Lines, all UTF-8:
//   kPreviewHeading, "",
//   the count report exactly as BuildReport makes it,
//   "", "Changes by task:", one line per task that changes documents,
//   "<n>. <caption>: <count> places" ("not known" when the word processor gives no
//   count; a replace task that changed nothing ends in " - changed nothing in any
//   document"), and, when a password was filled in,
//   "", "A real run would newly protect <k> documents with the password:" followed by
//   their full paths, one a line, indented by two blanks.
std::vector<std::string> BuildPreviewReport(const RunResults& engine, const std::string& dateTime,
                                            const std::vector<std::string>& taskCaptions);

// The caption of task `index` of the last run: taskCaptions[index], else the kind's
// caption in the task menu.
std::string TaskCaption(const RunResults& engine, const std::vector<std::string>& taskCaptions,
                        size_t index, TaskKind kind);

}  // namespace plenwick::engine
