#pragma once
// Writing the record of a run into the run history: its count report (text), its results
// as a spreadsheet (CSV) and as JSON lines (those of plenwick-batch --json), its task
// list, and run.json (see run_manifest.h) with what undo needs.

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "engine/document_result.h"
#include "engine/parallel_run.h"
#include "engine/task.h"

namespace plenwick::history {

struct RunRecord {
  std::string program;  // "Plenwick", "plenwick-batch"
  bool preview = false;
  bool backup = false;
  bool stopped = false;
  std::string error;  // the run ended with this error
  std::vector<std::string> report;  // the count report's lines, as shown
  std::string csv;
  std::vector<engine::TActionTask> tasks;
  // Every document listed for the run, in list order, in whatever state it ended.
  std::vector<engine::DocumentResult> results;
  // Each result's "index" in its JSON line; empty: its position in `results`.
  std::vector<size_t> indexes;
};

// What `run` was asked and how it ended, with `results` (its own, or a caller's list
// that includes documents done by an earlier run); the report and CSV are the caller's.
RunRecord RecordOf(const engine::ParallelRun& run, std::vector<engine::DocumentResult> results,
                   std::string program);

// Writes the record into a new folder under `runsFolder` (see MakeRecordFolder), dated
// `when`, and returns the folder. run.json is written last. Raises HistoryError; a record
// that could not be written whole is removed again.
std::string WriteRunRecord(const std::string& runsFolder, const RunRecord& record, std::time_t when);

}  // namespace plenwick::history
