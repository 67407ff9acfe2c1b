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
std::vector<std::string> ReportLines(const engine::RunResults& engine, const std::string& dateText);

// One JSON object per document: path, words, letters (null when not counted), status
// ("ok" or "failed"), error, and changes: per task in task order, the number of places
// it changed (null when not taken or not known). Writes the documents from `from` on and
// flushes them; returns how many documents have been written.
size_t WriteJsonLines(const engine::RunResults& engine, std::ostream& out, size_t from = 0);

// The last line of a preview's JSON: {"preview": true, "changes": [per task totals],
// "newly_protected": [paths a real run would newly protect]}.
void WritePreviewJsonTotals(const engine::RunResults& engine, std::ostream& out);

// The preview report (see engine::BuildPreviewReport), tasks named by their kind's caption.
std::vector<std::string> PreviewReportLines(const engine::RunResults& engine,
                                            const std::string& dateText);

// How many documents the run newly protected, for standard error; empty without a
// password.
std::string ProtectionSummary(const engine::RunResults& engine);

// Writes `text` to `path` through a temporary file beside it; false when it cannot.
bool WriteFileReplacing(const std::string& path, const std::string& text);

}  // namespace plenwick::cli
