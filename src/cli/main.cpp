// plenwick-batch: applies a task list to every document under the given paths and prints
// the count report. The same engine as the window, without the window.

#include <clocale>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

#include "batch_options.h"
#include "console_run.h"
#include "documents_to_run.h"
#include "engine/parallel_run.h"
#include "exit_status.h"
#include "final_report.h"
#include "interruption.h"
#include "journal.h"
#include "providers/register_providers.h"
#include "run_request.h"
#include "usage_text.h"

using namespace plenwick;

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  cli::BatchOptions options;
  std::vector<std::string> documents;
  try {
    options = cli::ParseOptions({argv + 1, argv + argc}, std::getenv("PLENWICK_PASSWORD"));
    if (options.help) {
      std::cout << cli::UsageText();
      return cli::kExitOk;
    }
    if (!options.reportFromJson.empty()) return cli::ReportFromJson(options);
    documents = cli::FindDocuments(options);
  } catch (const cli::UsageError& e) {
    return cli::UsageFailure(e.what());
  }

  std::unique_ptr<cli::Journal> journal;
  if (!options.journal.empty()) {
    try {
      journal = std::make_unique<cli::Journal>(options.journal);
    } catch (const std::exception& e) {
      return cli::Failure(e.what());
    }
  }

  cli::CatchInterruptions();
  providers::RegisterDefaultProviders();
  engine::ParallelRun run(cli::RunRequestFrom(options));
  cli::ConsoleRun console(cli::ThisRunsPart(documents, options, journal.get()),
                          options.json ? &std::cout : nullptr, journal.get(), isatty(2) != 0);
  console.StopOnInterrupt(&run);
  try {
    run.Run(console.PathsToRun(), console);
  } catch (const std::exception& e) {
    run.ForgetPassword();
    console.Finish();
    return cli::Failure(e.what());
  }
  run.ForgetPassword();
  console.Finish();
  return cli::ReportRun(options, run, console.Results());
}
