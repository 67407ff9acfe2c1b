#include "run_history.h"

#include <ctime>
#include <exception>
#include <iostream>

#include "engine/results_csv.h"
#include "exit_status.h"
#include "history/history_error.h"
#include "history/run_list.h"
#include "history/run_record.h"
#include "history/run_undo.h"

namespace plenwick::cli {

bool RecordRun(const BatchOptions& options, const engine::ParallelRun& run,
               const std::vector<engine::DocumentResult>& results,
               const std::vector<size_t>& indexes, const std::vector<std::string>& report) {
  history::RunRecord record = history::RecordOf(run, results, "plenwick-batch");
  record.indexes = indexes;
  record.report = report;
  record.csv = engine::BuildResultsCsv(engine::CollectRunResults(results, run), {});
  try {
    const std::string folder = history::WriteRunRecord(options.history, record, std::time(nullptr));
    std::cerr << "plenwick-batch: the run is recorded in \"" << folder << "\"\n";
    if (options.keepRuns > 0) history::PruneRuns(options.history, static_cast<size_t>(options.keepRuns));
    return true;
  } catch (const std::exception& e) {
    Failure(e.what());
    return false;
  }
}

int UndoRecordedRun(const BatchOptions& options) {
  history::UndoOutcome outcome;
  try {
    outcome = history::UndoRun(options.undo, std::time(nullptr));
  } catch (const history::HistoryError& e) {
    return Failure(e.what());
  }
  for (const auto& line : history::UndoOutcomeLines(outcome)) std::cout << line << '\n';
  const bool whole = outcome.cannotUndo.empty() && outcome.skipped.empty() && outcome.noteError.empty();
  return whole ? kExitOk : kExitFailed;
}

}  // namespace plenwick::cli
