// plenwick-batch: applies a task list to every document under the given paths and prints
// the count report. The same engine as the window, without the window.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

#include "batch_options.h"
#include "batch_output.h"
#include "console_run.h"
#include "document_list.h"
#include "document_walk.h"
#include "engine/parallel_run.h"
#include "engine/preview_report.h"
#include "engine/results_csv.h"
#include "engine/run_report.h"
#include "interruption.h"
#include "journal.h"
#include "result_json.h"
#include "scale_options.h"
#include "providers/register_providers.h"
#include "util/rtf_writer.h"
#include "util/wipe_secret.h"

using namespace plenwick;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Usage(const std::string& message) {
  std::cerr << "plenwick-batch: " << message << "\nTry 'plenwick-batch --help'.\n";
  return kExitUsage;
}

bool AnyFailed(const std::vector<engine::DocumentResult>& results) {
  for (const auto& result : results) {
    if (result.state == engine::DocumentResult::kDone && result.outcome.failed) return true;
  }
  return false;
}

bool WriteRtf(const cli::BatchOptions& options, const std::vector<std::string>& report) {
  if (options.reportFile.empty()) return true;
  std::ofstream rtf(options.reportFile, std::ios::binary | std::ios::trunc);
  rtf << util::RtfFromLines(report);
  if (!rtf.flush()) {
    std::cerr << "plenwick-batch: cannot write the report to \"" << options.reportFile << "\"\n";
    return false;
  }
  return true;
}

std::vector<std::string> ReadFilesFrom(const cli::BatchOptions& options) {
  if (options.filesFrom == "-") return cli::ReadPathList(std::cin, options.nullSeparated);
  std::ifstream in(options.filesFrom, std::ios::binary);
  if (!in) throw std::runtime_error("--files-from: cannot read \"" + options.filesFrom + "\"");
  return cli::ReadPathList(in, options.nullSeparated);
}

// The report of several runs (shards) from their JSON lines; nothing is processed.
int ReportFromJson(const cli::BatchOptions& options) {
  std::vector<cli::IndexedResult> lines;
  for (const auto& name : options.reportFromJson) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return Usage("--report-from-json: cannot read \"" + name + "\"");
    try {
      // A journal's last line may have been cut short by a kill.
      for (auto& line : cli::ReadResultLines(in, name, true)) lines.push_back(std::move(line));
    } catch (const std::exception& e) {
      return Usage(std::string("--report-from-json: ") + e.what());
    }
  }
  const std::vector<engine::DocumentResult> results = cli::MergeResults(std::move(lines));
  const std::vector<std::string> report =
      engine::BuildRunReport(results, false, cli::ReportDateText(std::time(nullptr)));
  for (const auto& line : report) std::cout << line << '\n';
  if (!WriteRtf(options, report)) return kExitFailed;
  return AnyFailed(results) ? kExitFailed : kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  cli::BatchOptions options;
  try {
    options = cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc),
                                std::getenv("PLENWICK_PASSWORD"));
  } catch (const cli::UsageError& e) {
    return Usage(e.what());
  }
  if (options.help) {
    std::cout << cli::UsageText();
    return kExitOk;
  }

  if (!options.reportFromJson.empty()) return ReportFromJson(options);

  std::vector<std::string> paths = options.paths;
  if (!options.filesFrom.empty()) {
    try {
      for (auto& path : ReadFilesFrom(options)) paths.push_back(std::move(path));
    } catch (const std::exception& e) {
      return Usage(e.what());
    }
  }
  const cli::WalkResult walk =
      cli::CollectDocuments(paths, options.filters, options.subfolders, options.excludes);
  if (!walk.problems.empty()) return Usage("no such file or folder: " + walk.problems.front());

  std::unique_ptr<cli::Journal> journal;
  if (!options.journal.empty()) {
    try {
      journal = std::make_unique<cli::Journal>(options.journal);
    } catch (const std::exception& e) {
      std::cerr << "plenwick-batch: " << e.what() << "\n";
      return kExitFailed;
    }
  }

  // This run's part of the list, with what the journal says is done already.
  std::vector<cli::ListedDocument> listed;
  const std::vector<size_t> positions =
      options.shardCount > 0
          ? cli::ShardPositions(walk.documents.size(), options.shardIndex, options.shardCount)
          : cli::ShardPositions(walk.documents.size(), 0, 1);
  for (const size_t i : positions) {
    const engine::DocumentResult* done = nullptr;
    if (journal) {
      const auto found = journal->Done().find(walk.documents[i]);
      if (found != journal->Done().end()) done = &found->second;
    }
    listed.push_back({i, walk.documents[i], done});
  }

  cli::CatchInterruptions();
  providers::RegisterDefaultProviders();
  engine::RunRequest request;
  request.workers = options.jobs > 0 ? options.jobs : cli::DefaultJobs();
  request.backup = options.backup;
  request.preview = options.dryRun;
  request.password = options.password;
  util::WipeSecret(options.password);  // the request holds the only copy from here on
  for (const auto& task : options.tasks) request.tasks.push_back(*task);
  engine::ParallelRun run(std::move(request));
  cli::ConsoleRun console(std::move(listed), options.json ? &std::cout : nullptr, journal.get(),
                          isatty(2) != 0);
  console.StopOnInterrupt(&run);
  try {
    run.Run(console.PathsToRun(), console);
  } catch (const std::exception& e) {
    run.ForgetPassword();
    console.Finish();
    std::cerr << "plenwick-batch: " << e.what() << "\n";
    return kExitFailed;
  }
  run.ForgetPassword();
  console.Finish();

  const std::vector<engine::DocumentResult> results = console.Results();
  const engine::RunResults runResults = engine::CollectRunResults(results, run);
  const std::string dateText = cli::ReportDateText(std::time(nullptr));
  // Only a signal stops a run here: it gets its own last line instead of the stop line.
  const bool interrupted = cli::InterruptRequested() && run.Stopped();
  std::vector<std::string> report =
      options.dryRun ? engine::BuildPreviewReport(runResults, dateText, {})
                     : engine::BuildRunReport(results, run.Stopped() && !interrupted, dateText);
  std::string interruptedLine;
  if (interrupted) {
    size_t done = 0;
    for (const auto& result : results) done += result.state != engine::DocumentResult::kPending;
    interruptedLine = cli::InterruptedLine(static_cast<int>(done), static_cast<int>(results.size()));
    report.push_back(interruptedLine);
  }
  if (options.json) {
    if (options.dryRun) cli::WritePreviewJsonTotals(runResults, std::cout);
    if (interrupted) std::cerr << "plenwick-batch: " << interruptedLine << "\n";
  } else {
    for (const auto& line : report) std::cout << line << '\n';
  }
  if (const std::string summary = cli::ProtectionSummary(runResults); !summary.empty()) {
    std::cerr << "plenwick-batch: " << summary << "\n";
  }
  if (!WriteRtf(options, report)) return kExitFailed;
  if (!options.csvFile.empty() &&
      !cli::WriteFileReplacing(options.csvFile, engine::BuildResultsCsv(runResults, {}))) {
    std::cerr << "plenwick-batch: cannot write the spreadsheet to \"" << options.csvFile << "\"\n";
    return kExitFailed;
  }
  if (interrupted) return 128 + cli::InterruptSignal();
  return AnyFailed(results) ? kExitFailed : kExitOk;
}
