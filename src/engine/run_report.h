#pragma once
// The count report of a run given as per-document results (ParallelRun, or results read
// back from JSON lines or a journal).

#include <cstddef>
#include <string>
#include <vector>

#include "engine/document_result.h"

namespace plenwick::engine {

// "The run was stopped after <n> of <N> documents"
std::string StoppedLine(size_t reached, size_t total);

// BuildReport over the processed documents of `results` in list order; when the run had
// a password (`passwordGiven`), NewlyProtectedLine follows, then `engineLine` when not
// empty (see ReportEngineLine); when `stopped`, StoppedLine(documents reached,
// results.size()) follows as the last line.
std::vector<std::string> BuildRunReport(const std::vector<DocumentResult>& results, bool stopped,
                                        const std::string& dateTime, bool passwordGiven = false,
                                        const std::string& engineLine = {});

}  // namespace plenwick::engine
