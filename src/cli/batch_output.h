#pragma once
// What plenwick-batch prints after a run.

#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "engine/run_results.h"

namespace plenwick::cli {

// The local date and time as the user's locale writes them (short date, long time); the
// time is left out at exactly midnight, as the report does.
std::string ReportDateText(std::time_t when);

// The last line of a preview's JSON: {"preview": true, "changes": [per task totals],
// "newly_protected": [paths a real run would newly protect]}.
void WritePreviewJsonTotals(const engine::RunResults& engine, std::ostream& out);

// How many documents the run newly protected, for standard error; empty without a
// password.
std::string ProtectionSummary(const engine::RunResults& engine);

// Writes `text` to `path` through a temporary file beside it; false when it cannot.
bool WriteFileReplacing(const std::string& path, const std::string& text);

}  // namespace plenwick::cli
