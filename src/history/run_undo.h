#pragma once
// Undoing a run: each document the run saved is put back from the backup the run made of
// it, but only while the document is still the file the run left (its stamp); one changed
// since is skipped and listed. The backup is copied to a temporary file beside the
// document, which then replaces it: the document is never half-written, and the backup
// stays where it is. What was put back is noted in the record, so that a second undo
// leaves those documents alone.

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "history/run_manifest.h"

namespace plenwick::history {

struct UndoOutcome {
  std::string cannotUndo;  // why the run cannot be undone at all: then nothing was touched
  std::vector<std::string> restored;
  std::vector<std::pair<std::string, std::string>> skipped;  // path, why
  std::string noteError;  // the undo could not be noted in the record
};

// Why the run cannot be undone at all; empty when its documents can be tried.
std::string WhyNotUndoable(const RunManifest& manifest);

// Undoes the run recorded in `runFolder`, noting it as of `when`. Raises HistoryError,
// touching nothing, when the record cannot be read.
UndoOutcome UndoRun(const std::string& runFolder, std::time_t when);

// The outcome as lines for a box or a terminal: how many documents were put back, then
// each skipped one and why.
std::vector<std::string> UndoOutcomeLines(const UndoOutcome& outcome);

}  // namespace plenwick::history
