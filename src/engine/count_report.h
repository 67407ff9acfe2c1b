#pragma once
// The count report shown after a run and printed by the command line: when it was made,
// one line per processed document with its word and letter counts, and the run's totals.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/document_result.h"
#include "engine/run_results.h"

namespace plenwick::engine {

// A count as the report shows it: the number, or "unknown" when it was not made or is 0.
std::string CountText(const std::optional<int32_t>& count);

// The result list of a run: path, words, letters per processed document (CountText).
std::vector<std::string> ResultTriples(const RunResults& results);

// The report's lines, from a run's results:
//   reportLines   path, words, letters per document (ResultTriples); an incomplete last
//                 triple is ignored
//   outcomes      one per triple; missing entries count as processed
//   totalWords, totalLetters   the run's totals
//   dateTime      the moment the report is made, already formatted by the caller
//                 (date, blank, time; the date alone at midnight)
// Lines: "Date / Time: <dateTime>", "Word/letters count summary:", "", one line
// "<file name>:<words> / <letters>" per document, all aligned on their first ":" with
// dot leaders, then "", and "Totals: <w> words and <l> letters in <n> documents".
// A failed document's line ends in "  failed: <reason>", and when any failed a last
// line reads "<f> of <n> documents failed". All texts are UTF-8.
std::vector<std::string> BuildReport(const std::vector<std::string>& reportLines,
                                     const std::vector<DocumentOutcome>& outcomes,
                                     int32_t totalWords, int32_t totalLetters,
                                     const std::string& dateTime);

// The report of a run.
std::vector<std::string> BuildReport(const RunResults& results, const std::string& dateTime);

}  // namespace plenwick::engine
