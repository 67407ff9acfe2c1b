// Runs a batch over every .doc/.rtf/.odt file of a folder through the LibreOffice provider
// and prints documents per second, the office's start time and its peak memory.
// Usage: office_bench FOLDER [ROUNDS [TASKS]]   (the files are changed: pass a copy)
// TASKS: comma-separated task kind names (tkWordCount,...); default: word count with notes,
// letter count, replace text, replace font size, set font size.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/provider_registry.h"
#include "engine/parallel_run.h"
#include "office/libreoffice_provider.h"

namespace {

using namespace plenwick;

// Nothing to show while the run goes on.
class Quiet : public engine::RunObserver {};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [ROUNDS]\n", argv[0]);
    return 2;
  }
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
  std::vector<std::string> paths;
  engine::RunRequest request;
  request.progId = "Bench.Office.Application";
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    const auto ext = entry.path().extension();
    if (ext == ".doc" || ext == ".rtf" || ext == ".odt") paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  auto add = [&](engine::TaskKind kind) -> engine::TActionTask& {
    request.tasks.push_back(*engine::CreateTask(kind).task);
    return request.tasks.back();
  };
  std::string kinds = argc > 3 ? argv[3]
                               : "tkWordCount,tkLetterCount,tkReplaceText,tkReplaceFontSize,"
                                 "tkSetFontSize";
  for (size_t start = 0; start <= kinds.size();) {
    const size_t end = std::min(kinds.find(',', start), kinds.size());
    const auto kind = engine::TaskKindFromName(kinds.substr(start, end - start));
    if (!kind) {
      std::fprintf(stderr, "unknown task kind: %s\n", kinds.substr(start, end - start).c_str());
      return 2;
    }
    auto& task = add(*kind);
    task.IncludeNotes = true;
    task.FindText = "and";
    task.ReplaceText = "und";
    if (*kind == engine::tkSetFontSize) task.Size = 11;
    start = end + 1;
  }

  automation::Variant application;
  automation::RegisterProvider("Bench.Office.Application", "LibreOffice", 0, [&] {
    application = office::CreateLibreOfficeApplication();
    return application;
  });
  for (int round = 1; round <= rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    engine::ParallelRun run(request);
    Quiet quiet;
    run.Run(paths, quiet);
    const engine::RunResults results = engine::CollectRunResults(run);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto info = office::InspectLibreOfficeApplication(application);
    const int processed = static_cast<int>(results.documents.size());
    const int failed = results.FailedCount();
    std::printf("round %d: %d documents (%d failed) in %.2f s: %.2f documents/s "
                "(%.2f/s without the start); office start %.2f s; offices started %d; "
                "peak office memory %.0f MiB\n",
                round, processed, failed, seconds, processed / seconds,
                processed / std::max(0.001, seconds - info.lastStartSeconds),
                info.lastStartSeconds, info.starts, info.peakMemoryKiB / 1024.0);
    application.Clear();
  }
  return 0;
}
