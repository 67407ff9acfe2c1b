#pragma once
// What one document of a run yielded, as plain values: every report, table, spreadsheet,
// JSON line and journal is rendered from it.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/change_counts.h"
#include "util/file_stamp.h"

namespace plenwick::engine {

// Whether the document's pass failed, and why.
struct DocumentOutcome {
  bool failed = false;
  std::string error;
};

struct DocumentResult {
  enum State { kPending, kMissing, kDone };
  State state = kPending;  // kMissing: not an existing file when its turn came
  std::string path;
  DocumentOutcome outcome;
  // The engine that served the document ("built-in engine", "LibreOffice", "Microsoft
  // Word", ...), and for a failed pass the one that was serving it when the error came.
  std::string engine;
  std::string errorEngine;
  // The counts of the document's last word and letter count tasks; absent when no such
  // task completed. A count of 0 is a count.
  std::optional<int32_t> words, letters;
  // What the document added to the run's totals (two count tasks add twice).
  int32_t wordsAdded = 0;
  int32_t lettersAdded = 0;
  DocumentChanges changes;  // per task of the run, and the password's effect
  // The copy of the document made before the pass changed it; empty when none was made.
  std::string backupPath;
  // The file as the save left it; absent when nothing was saved.
  std::optional<util::FileStamp> savedStamp;

  bool Processed() const { return state == kDone; }
  bool Failed() const { return state == kDone && outcome.failed; }
};

}  // namespace plenwick::engine
