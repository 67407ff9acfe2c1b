// plenwick-batch: applies a task list to every document under the given paths and prints
// the count report. The same engine as the window, without the window.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <iostream>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

#include "batch_options.h"
#include "batch_output.h"
#include "console_host.h"
#include "document_walk.h"
#include "interruption.h"
#include "engine/batch_engine.h"
#include "engine/results_csv.h"
#include "providers/register_providers.h"
#include "util/rtf_writer.h"

using namespace plenwick;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Usage(const std::string& message) {
  std::cerr << "plenwick-batch: " << message << "\nTry 'plenwick-batch --help'.\n";
  return kExitUsage;
}

// The password must not outlive the run in memory.
void Wipe(std::string& secret) {
  volatile char* p = secret.data();
  for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
  secret.clear();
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

  const cli::WalkResult walk =
      cli::CollectDocuments(options.paths, options.filters, options.subfolders);
  if (!walk.problems.empty()) return Usage("no such file or folder: " + walk.problems.front());

  cli::CatchInterruptions();
  providers::RegisterDefaultProviders();
  cli::ConsoleHost host(walk.documents, options, isatty(2) != 0);
  engine::BatchEngine engine(host);
  // Each document's line is written as soon as it is finished: a run that is killed
  // leaves the lines of the documents it has already saved.
  size_t jsonWritten = 0;
  if (options.json) host.documentDone = [&] { jsonWritten = cli::WriteJsonLines(engine, std::cout, jsonWritten); };
  engine.SetPreview(options.dryRun);
  try {
    engine.RunBatch();
  } catch (const std::exception& e) {
    Wipe(options.password);
    std::cerr << "plenwick-batch: " << e.what() << "\n";
    return kExitFailed;
  }
  Wipe(options.password);

  const std::string dateText = cli::ReportDateText(std::time(nullptr));
  std::vector<std::string> report = options.dryRun ? cli::PreviewReportLines(engine, dateText)
                                                   : cli::ReportLines(engine, dateText);
  const bool interrupted = host.skippedRows() > 0;
  std::string interruptedLine;
  if (interrupted) {
    interruptedLine = cli::InterruptedLine(static_cast<int>(engine.Outcomes().size()),
                                           static_cast<int>(walk.documents.size()));
    report.push_back(interruptedLine);
  }
  if (options.json) {
    cli::WriteJsonLines(engine, std::cout, jsonWritten);
    if (options.dryRun) cli::WritePreviewJsonTotals(engine, std::cout);
    if (interrupted) std::cerr << "plenwick-batch: " << interruptedLine << "\n";
  } else {
    for (const auto& line : report) std::cout << line << '\n';
  }
  if (const std::string summary = cli::ProtectionSummary(engine); !summary.empty()) {
    std::cerr << "plenwick-batch: " << summary << "\n";
  }
  if (!options.reportFile.empty()) {
    std::ofstream rtf(options.reportFile, std::ios::binary | std::ios::trunc);
    rtf << util::RtfFromLines(report);
    if (!rtf.flush()) {
      std::cerr << "plenwick-batch: cannot write the report to \"" << options.reportFile << "\"\n";
      return kExitFailed;
    }
  }
  if (!options.csvFile.empty() &&
      !cli::WriteFileReplacing(options.csvFile, engine::BuildResultsCsv(engine, {}))) {
    std::cerr << "plenwick-batch: cannot write the spreadsheet to \"" << options.csvFile << "\"\n";
    return kExitFailed;
  }
  if (interrupted) return 128 + cli::InterruptSignal();
  return engine.FailedCount() > 0 ? kExitFailed : kExitOk;
}
