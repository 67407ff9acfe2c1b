#include "final_report.h"

#include <ctime>
#include <exception>
#include <fstream>
#include <iostream>

#include "batch_output.h"
#include "engine/engine_line.h"
#include "engine/preview_report.h"
#include "engine/result_json.h"
#include "engine/results_csv.h"
#include "engine/run_report.h"
#include "exit_status.h"
#include "interruption.h"
#include "run_history.h"
#include "util/rtf_writer.h"

namespace plenwick::cli {

namespace {

bool AnyFailed(const std::vector<engine::DocumentResult>& results) {
  for (const auto& result : results) {
    if (result.state == engine::DocumentResult::kDone && result.outcome.failed) return true;
  }
  return false;
}

bool WriteRtf(const BatchOptions& options, const std::vector<std::string>& report) {
  if (options.reportFile.empty()) return true;
  std::ofstream rtf(options.reportFile, std::ios::binary | std::ios::trunc);
  rtf << util::RtfFromLines(report);
  if (!rtf.flush()) {
    std::cerr << "plenwick-batch: cannot write the report to \"" << options.reportFile << "\"\n";
    return false;
  }
  return true;
}

}  // namespace

int ReportRun(const BatchOptions& options, const engine::ParallelRun& run,
              const std::vector<engine::DocumentResult>& results,
              const std::vector<size_t>& indexes) {
  const engine::RunResults runResults = engine::CollectRunResults(results, run);
  const std::string dateText = ReportDateText(std::time(nullptr));
  // Only a signal stops a run here: it gets its own last line instead of the stop line.
  const bool interrupted = InterruptRequested() && run.Stopped();
  std::vector<std::string> report =
      options.dryRun ? engine::BuildPreviewReport(runResults, dateText, {})
                     : engine::BuildRunReport(results, run.Stopped() && !interrupted, dateText,
                                              runResults.passwordGiven, engine::ReportEngineLine(run));
  if (options.dryRun) {
    if (std::string line = engine::ReportEngineLine(run); !line.empty()) report.push_back(std::move(line));
  }
  std::string interruptedLine;
  if (interrupted) {
    size_t done = 0;
    for (const auto& result : results) done += result.state != engine::DocumentResult::kPending;
    interruptedLine = InterruptedLine(static_cast<int>(done), static_cast<int>(results.size()));
    report.push_back(interruptedLine);
  }
  if (options.json) {
    if (options.dryRun) WritePreviewJsonTotals(runResults, std::cout);
    if (interrupted) std::cerr << "plenwick-batch: " << interruptedLine << "\n";
  } else {
    for (const auto& line : report) std::cout << line << '\n';
  }
  // Which engine served is never a surprise, whatever the report shows.
  if (const std::string line = engine::EngineLine(run); !line.empty()) {
    std::cerr << "plenwick-batch: " << line << "\n";
  }
  if (const std::string summary = ProtectionSummary(runResults); !summary.empty()) {
    std::cerr << "plenwick-batch: " << summary << "\n";
  }
  const bool recorded =
      options.history.empty() || RecordRun(options, run, results, indexes, report);
  if (!WriteRtf(options, report)) return kExitFailed;
  if (!options.csvFile.empty() &&
      !WriteFileReplacing(options.csvFile, engine::BuildResultsCsv(runResults, {}))) {
    std::cerr << "plenwick-batch: cannot write the spreadsheet to \"" << options.csvFile << "\"\n";
    return kExitFailed;
  }
  if (interrupted) return 128 + InterruptSignal();
  if (!recorded) return kExitFailed;
  return AnyFailed(results) ? kExitFailed : kExitOk;
}

int ReportFromJson(const BatchOptions& options) {
  std::vector<engine::IndexedResult> lines;
  for (const auto& name : options.reportFromJson) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return UsageFailure("--report-from-json: cannot read \"" + name + "\"");
    try {
      // A journal's last line may have been cut short by a kill.
      for (auto& line : engine::ReadResultLines(in, name, true)) lines.push_back(std::move(line));
    } catch (const std::exception& e) {
      return UsageFailure(std::string("--report-from-json: ") + e.what());
    }
  }
  const std::vector<engine::DocumentResult> results = engine::MergeResults(std::move(lines));
  const std::vector<std::string> report =
      engine::BuildRunReport(results, false, ReportDateText(std::time(nullptr)));
  for (const auto& line : report) std::cout << line << '\n';
  if (!WriteRtf(options, report)) return kExitFailed;
  return AnyFailed(results) ? kExitFailed : kExitOk;
}

}  // namespace plenwick::cli
