#pragma once
// What plenwick-batch prints after a run.

#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "engine/batch_engine.h"

namespace plenwick::cli {

// The local date and time as the user's locale writes them (short date, long time); the
// time is left out at exactly midnight, as the report does.
std::string ReportDateText(std::time_t when);

// The count report, exactly as the window's report page shows it.
std::vector<std::string> ReportLines(const engine::BatchEngine& engine, const std::string& dateText);

// One JSON object per document: path, words, letters (null when not counted), status
// ("ok" or "failed") and error. Writes the documents from `from` on and flushes them;
// returns how many documents have been written.
size_t WriteJsonLines(const engine::BatchEngine& engine, std::ostream& out, size_t from = 0);

}  // namespace plenwick::cli
