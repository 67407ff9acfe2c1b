#pragma once
// A processed document as one JSON line: plenwick-batch's --json output, its journals and
// the run history write it, and --report-from-json reads such lines back.

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "engine/document_result.h"

namespace plenwick::engine {

// {"changes", "engine", "error", "index", "letters", "path", "status", "words"}: words and letters
// null when not counted, error null when the document was processed. "index" is the
// document's position in the whole list (before any --shard). When what the document
// added to the run's totals differs from its own counts (a task counted twice), the
// additions follow as "totalWords" and "totalLetters". "changes": per task in task order,
// the number of places it changed (null when not taken or not known).
std::string ResultJson(const DocumentResult& result, size_t index);

struct IndexedResult {
  long long index = -1;  // -1: the line had none
  DocumentResult result;
  std::string saving;    // a journal's "saving" line: the identity of the file before the save
};

// Raises std::runtime_error naming what is wrong with the line.
IndexedResult ParseResultJson(const std::string& line);

// Every line of `in`; blank lines are skipped. `lastMayBeTorn`: an unreadable last line
// (a journal whose writer was killed mid-line) is dropped instead of raising.
std::vector<IndexedResult> ReadResultLines(std::istream& in, const std::string& name,
                                           bool lastMayBeTorn);

// The results in list order (by index; lines without one after those with, in the order
// read), each path once (the first line for it wins).
std::vector<DocumentResult> MergeResults(std::vector<IndexedResult> lines);

}  // namespace plenwick::engine
