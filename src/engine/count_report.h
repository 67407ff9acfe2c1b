#pragma once
// The count report shown after a run and printed by the command line: when it was made,
// one line per processed document with its word and letter counts, and the run's totals.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/batch_engine.h"

namespace plenwick::engine {

// The report's lines, from a run's results:
//   reportLines   path, words, letters per document (BatchEngine::ReportLines());
//                 an incomplete last triple is ignored
//   outcomes      one per triple (BatchEngine::Outcomes()); missing entries count as
//                 processed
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

// The report of the last run of `engine`.
std::vector<std::string> BuildReport(const RunResults& engine, const std::string& dateTime);

}  // namespace plenwick::engine
