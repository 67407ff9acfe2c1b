#pragma once
// Batch runs over the recording word processor, set up as a window would set them up.

#include <atomic>
#include <chrono>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "automation/automation_error.h"
#include "automation/provider_registry.h"
#include "engine/count_report.h"
#include "engine/parallel_run.h"
#include "engine/run_results.h"
#include "recording_word.h"

namespace plenwick::testing {

struct Row {
  std::string path;
  bool checked = true;
};

// The document list, the backup choice, the password and the task list as a window
// holds them.
struct RunSetup {
  std::vector<Row> rows;
  bool backup = false;
  std::string password;
  std::vector<std::unique_ptr<engine::TActionTask>> tasks;

  engine::TActionTask& AddTask(engine::TaskKind kind) {
    tasks.push_back(engine::CreateTask(kind).task);
    return *tasks.back();
  }
  engine::TActionTask& AddTask(engine::TActionTask task) {
    tasks.push_back(std::make_unique<engine::TActionTask>(std::move(task)));
    return *tasks.back();
  }
};

// Runs a RunSetup's checked rows through the program's run (ParallelRun, one worker
// unless told otherwise) and keeps the results in the forms tests read them.
class SetupRun : private engine::RunObserver {
 public:
  explicit SetupRun(RunSetup& setup, std::string progId = "Word.Application")
      : setup_(setup), progId_(std::move(progId)) {}

  void SetPreview(bool preview) { preview_ = preview; }
  void SetWorkers(int workers) { workers_ = workers; }
  // Called while document `index` (of the checked rows) is open, just before its save.
  std::function<void(size_t index)> onSaving;

  // Raises what the run raises (no word processor, a failed quit).
  void Run() {
    engine::RunRequest request;
    request.progId = progId_;
    request.workers = workers_;
    request.backup = setup_.backup;
    request.preview = preview_;
    request.password = setup_.password;
    for (const auto& task : setup_.tasks) request.tasks.push_back(*task);
    std::vector<std::string> paths;
    for (const auto& row : setup_.rows) {
      if (row.checked) paths.push_back(row.path);
    }
    engine::ParallelRun run(std::move(request));
    results_ = {};
    outcomes_.clear();
    changes_.clear();
    triples_.clear();
    run.Run(paths, *this);
    results_ = engine::CollectRunResults(run);
    for (const auto& d : results_.documents) outcomes_.push_back(d.outcome);
    changes_ = results_.Changes();
    triples_ = engine::ResultTriples(results_);
  }

  const engine::RunResults& Results() const { return results_; }
  operator const engine::RunResults&() const { return results_; }  // NOLINT
  // The result list: path, words, letters per processed document, 0 as "unknown".
  const std::vector<std::string>& ReportLines() const { return triples_; }
  const std::vector<engine::DocumentOutcome>& Outcomes() const { return outcomes_; }
  const std::vector<engine::DocumentChanges>& Changes() const { return changes_; }
  int FailedCount() const { return results_.FailedCount(); }
  int NewlyProtectedCount() const { return results_.NewlyProtectedCount(); }
  int ProtectionNotKnownCount() const { return results_.ProtectionNotKnownCount(); }
  int32_t TotalWords() const { return results_.totalWords; }
  int32_t TotalLetters() const { return results_.totalLetters; }
  // The counts of the last processed document, 0 when not made.
  int32_t WordCount() const {
    return results_.documents.empty() ? 0 : results_.documents.back().words.value_or(0);
  }
  int32_t LetterCount() const {
    return results_.documents.empty() ? 0 : results_.documents.back().letters.value_or(0);
  }
  const std::string& ProviderName() const { return results_.providerName; }
  size_t RunTaskCount() const { return results_.RunTaskCount(); }
  bool PasswordGiven() const { return results_.passwordGiven; }
  bool Preview() const { return results_.preview; }

 private:
  void documentSaving(size_t index, const engine::DocumentResult&) override {
    if (onSaving) onSaving(index);
  }

  RunSetup& setup_;
  std::string progId_;
  bool preview_ = false;
  int workers_ = 1;
  engine::RunResults results_;
  std::vector<engine::DocumentOutcome> outcomes_;
  std::vector<engine::DocumentChanges> changes_;
  std::vector<std::string> triples_;
};

// Registers a recording word processor under its own identifier for one test.
class EngineTest {
 public:
  EngineTest() {
    automation::RegisterProvider(kProgId, "recording", 0, [this] { return word.Application(); });
    // A fresh folder per test, also when test programs run in parallel: create_directory
    // answers false when the name is taken, and the next name is tried.
    static std::atomic<unsigned> counter{0};
    const auto seed = std::chrono::steady_clock::now().time_since_epoch().count();
    do {
      folder = std::filesystem::temp_directory_path() /
               ("plenwick-engine-" + std::to_string(seed) + "-" + std::to_string(counter++));
    } while (!std::filesystem::create_directory(folder));
  }
  ~EngineTest() {
    automation::UnregisterProvider(kProgId, "recording");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // Creates a document file in the test folder and returns its path.
  std::string Document(const std::string& name, const std::string& content = "doc") {
    const auto path = folder / name;
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) {
      ADD_FAILURE() << "cannot create " << path.string();
      return path.string();
    }
    std::fputs(content.c_str(), f);
    std::fclose(f);
    return path.string();
  }

  static constexpr const char* kProgId = "Test.Word.Application";
  RecordingWord word;
  RunSetup host;
  SetupRun engine{host, kProgId};
  std::filesystem::path folder;
};

}  // namespace plenwick::testing
