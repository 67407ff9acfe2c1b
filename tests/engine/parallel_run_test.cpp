// Runs by several workers: each worker's calls per document are those of a one-worker
// run, results come back in list order with the same totals, Stop ends the run after the
// documents being processed, and the texts a window shows while a run goes on.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

#include "automation/provider_workers.h"
#include "engine/count_report.h"
#include "engine/preview_report.h"
#include "engine/run_progress.h"
#include "engine/run_report.h"
#include "engine_fixture.h"

namespace plenwick::testing {
namespace {

using Lines = std::vector<std::string>;
using engine::DocumentResult;
using engine::ParallelRun;
using engine::RunRequest;

// A provider that gives every worker a recorder of its own. Each document answers
// counts from its number ("7.docx": 70 words, 21 letters); documents named "bad..."
// fail at SaveAs, after counting.
class WorkerWords {
 public:
  static constexpr const char* kProgId = "Test.Workers.Application";
  // Called on the worker's thread at each Open.
  std::function<void()> onOpen;

  explicit WorkerWords(int failingStarts = 0) : failingStarts_(failingStarts) {
    automation::RegisterProvider(kProgId, "workers", 0, [this] { return Create(); });
  }
  ~WorkerWords() { automation::UnregisterProvider(kProgId, "workers"); }

  std::vector<Lines> CallsPerWorker() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Lines> calls;
    for (const auto& word : words_) calls.push_back(word->Calls(true));
    return calls;
  }

 private:
  automation::Variant Create() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (failingStarts_ > 0) {
      --failingStarts_;
      throw automation::AutomationError("CreateOleObject", "no licence left");
    }
    words_.push_back(std::make_unique<RecordingWord>());
    RecordingWord* word = words_.back().get();
    word->onCall = [this, word](const std::string& line) {
      const size_t open = line.find(" call Open(FileName:=str:\"");
      if (open != std::string::npos) {
        const size_t digits = line.find_first_of("0123456789", line.find_last_of("/\\", line.find("\"&", open)));
        const int number = std::atoi(line.c_str() + digits);
        if (onOpen) onOpen();
        word->Script("Word.ActiveDocument ComputeStatistics(0)", int32_t{number * 10});
        word->Script("Word.ActiveDocument ComputeStatistics(3)", int32_t{number * 3});
      }
      if (line.find("call SaveAs(") != std::string::npos &&
          (line.find("/bad") != std::string::npos || line.find("\\bad") != std::string::npos)) {
        throw automation::AutomationError("SaveAs", "Disk full.");
      }
    };
    return word->Application();
  }

  std::mutex mutex_;
  int failingStarts_;
  std::vector<std::unique_ptr<RecordingWord>> words_;
};

// The calls of each document (from the Documents that opens it to its Close), by path.
std::map<std::string, Lines> BlocksByDocument(const std::vector<Lines>& workers) {
  std::map<std::string, Lines> blocks;
  for (const auto& calls : workers) {
    std::string current;
    for (const auto& line : calls) {
      // A block ends where the next document begins, or where the word processor is set
      // back and quit.
      if (line == "Word get Documents()" || line.rfind("Word call Quit(", 0) == 0 ||
          line.rfind("Word put AutomationSecurity(", 0) == 0) {
        current.clear();
      }
      const size_t open = line.find(" call Open(FileName:=str:\"");
      if (open != std::string::npos) {
        const size_t begin = open + 26;
        current = line.substr(begin, line.find('"', begin) - begin);
        EXPECT_EQ(blocks.count(current), 0u) << current << " opened twice";
        blocks[current].push_back("Word get Documents()");
      }
      if (!current.empty()) blocks[current].push_back(line);
    }
  }
  return blocks;
}

class Collect : public engine::RunObserver {
 public:
  std::function<void(size_t)> onFinished;
  std::vector<size_t> started, finished;
  int waits = 0;
  void documentStarted(size_t index) override { started.push_back(index); }
  void documentFinished(size_t index, const DocumentResult&) override {
    finished.push_back(index);
    if (onFinished) onFinished(index);
  }
  void waiting() override { ++waits; }
};

class ParallelRunTest : public ::testing::Test, public EngineTest {
 protected:
  RunRequest Request(const char* progId, int workers) {
    RunRequest request;
    request.progId = progId;
    request.workers = workers;
    request.password = "pw";
    request.tasks.push_back(*engine::CreateTask(engine::tkReplaceText).task);
    request.tasks.push_back(*engine::CreateTask(engine::tkWordCount).task);
    request.tasks.push_back(*engine::CreateTask(engine::tkLetterCount).task);
    return request;
  }
  std::vector<std::string> Documents(int count) {
    std::vector<std::string> paths;
    for (int i = 1; i <= count; ++i) {
      paths.push_back(Document((i % 5 == 0 ? "bad" : "") + std::to_string(i) + ".docx"));
    }
    paths.insert(paths.begin() + 3, (folder / "gone.docx").string());
    return paths;
  }
};

TEST_F(ParallelRunTest, OneWorkerRunsTheListOnTheCallingThread) {
  const std::string a = Document("a.docx");
  const std::string b = Document("b.docx");
  host.rows = {{a}, {(folder / "gone.docx").string()}, {b}};
  host.password = "pw";
  host.AddTask(engine::tkReplaceText);
  host.AddTask(engine::tkWordCount);
  word.Script("Word.ActiveDocument ComputeStatistics(0)", int32_t{4});
  engine.Run();
  const Lines batchCalls = word.Calls(true);
  word.ClearCalls();

  RunRequest request;
  request.progId = kProgId;
  request.workers = 1;
  request.password = "pw";
  for (const auto& task : host.tasks) request.tasks.push_back(*task);
  ParallelRun run(request);
  Collect observer;
  run.Run({a, (folder / "gone.docx").string(), b}, observer);
  EXPECT_EQ(word.Calls(true), batchCalls);
  EXPECT_EQ(run.WorkersUsed(), 1);
  EXPECT_EQ(run.ProviderName(), "recording");
  EXPECT_EQ(run.Results()[1].state, DocumentResult::kMissing);
  EXPECT_EQ(run.Results()[2].engine, "recording");
  EXPECT_EQ(engine::BuildRunReport(run.Results(), run.Stopped(), "now"),
            engine::BuildReport(engine, "now"));
  EXPECT_EQ(observer.started, (std::vector<size_t>{0, 1, 2}));
  EXPECT_EQ(observer.finished, (std::vector<size_t>{0, 1, 2}));
}

TEST_F(ParallelRunTest, SeveralWorkersGiveTheOneWorkerReportAndCalls) {
  const std::vector<std::string> documents = Documents(23);
  Lines oneReport;
  std::map<std::string, Lines> oneBlocks;
  {
    WorkerWords words;
    ParallelRun run(Request(WorkerWords::kProgId, 1));
    Collect observer;
    run.Run(documents, observer);
    oneReport = engine::BuildRunReport(run.Results(), run.Stopped(), "now");
    oneBlocks = BlocksByDocument(words.CallsPerWorker());
  }
  for (const int workers : {2, 3, 8}) {
    WorkerWords words;
    ParallelRun run(Request(WorkerWords::kProgId, workers));
    Collect observer;
    run.Run(documents, observer);
    EXPECT_EQ(run.WorkersUsed(), workers);
    EXPECT_EQ(engine::BuildRunReport(run.Results(), run.Stopped(), "now"), oneReport) << workers;
    EXPECT_TRUE(BlocksByDocument(words.CallsPerWorker()) == oneBlocks) << workers;
    // Every worker quit its own word processor; documents were handed out in list order.
    for (const auto& calls : words.CallsPerWorker()) {
      ASSERT_FALSE(calls.empty());
      EXPECT_EQ(calls.back().rfind("Word call Quit(", 0), 0u);
    }
    EXPECT_EQ(observer.started.size(), documents.size());
    EXPECT_TRUE(std::is_sorted(observer.started.begin(), observer.started.end()));
    EXPECT_EQ(observer.finished.size(), documents.size());
  }
  EXPECT_EQ(oneReport.back(), "4 of 23 documents failed");
  EXPECT_NE(std::find(oneReport.begin(), oneReport.end(),
                      "Totals: 2760 words and 828 letters in 23 documents"),
            oneReport.end());
}

TEST_F(ParallelRunTest, StopEndsTheRunAfterTheDocumentsBeingProcessed) {
  const std::vector<std::string> documents = Documents(9);
  for (const int workers : {1, 3}) {
    WorkerWords words;
    ParallelRun run(Request(WorkerWords::kProgId, workers));
    Collect observer;
    observer.onFinished = [&](size_t) { run.RequestStop(); };
    // After each worker's first document, the workers wait for the Stop, as a slow
    // document would keep them busy; the Stop reaches them at their second.
    std::atomic<int> opens{0};
    words.onOpen = [&] {
      if (opens++ < workers) return;
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!run.StopRequested() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    };
    run.Run(documents, observer);
    ASSERT_TRUE(run.Stopped()) << workers;
    const size_t reached = run.Reached();
    EXPECT_GE(reached, 1u);
    // (a missing document, which opens nothing, may come on top)
    EXPECT_LE(reached, static_cast<size_t>(workers == 1 ? 1 : 2 * workers + 1));
    // Reached documents come first; nothing after them was opened.
    for (size_t i = 0; i < documents.size(); ++i) {
      EXPECT_EQ(run.Results()[i].state != DocumentResult::kPending, i < reached) << i;
    }
    const auto done = std::count_if(run.Results().begin(), run.Results().end(),
                                    [](const auto& r) { return r.state == DocumentResult::kDone; });
    EXPECT_EQ(BlocksByDocument(words.CallsPerWorker()).size(), static_cast<size_t>(done));
    const Lines report = engine::BuildRunReport(run.Results(), run.Stopped(), "now");
    EXPECT_EQ(report.back(),
              "The run was stopped after " + std::to_string(reached) + " of 10 documents");
    // Apart from its last line, the report of a whole run over the documents reached.
    WorkerWords again;
    ParallelRun whole(Request(WorkerWords::kProgId, 1));
    Collect quiet;
    whole.Run(std::vector<std::string>(documents.begin(), documents.begin() + reached), quiet);
    Lines expected = engine::BuildRunReport(whole.Results(), whole.Stopped(), "now");
    expected.push_back(report.back());
    EXPECT_EQ(report, expected);
  }
}

TEST_F(ParallelRunTest, APreviewByEveryWorkerSavesNothingAndKeepsEachDocumentsChanges) {
  const std::vector<std::string> documents = Documents(7);
  engine::RunResults one;
  for (const int workers : {1, 3}) {
    WorkerWords words;
    RunRequest request = Request(WorkerWords::kProgId, workers);
    request.preview = true;
    ParallelRun run(request);
    Collect observer;
    run.Run(documents, observer);
    run.ForgetPassword();
    EXPECT_EQ(run.WorkersUsed(), workers);
    for (const auto& calls : words.CallsPerWorker()) {
      for (const auto& call : calls) {
        EXPECT_EQ(call.find("SaveAs"), std::string::npos) << workers << ": " << call;
        EXPECT_EQ(call.find("put Password"), std::string::npos) << workers << ": " << call;
      }
    }
    const engine::RunResults results = engine::CollectRunResults(run.Results(), run);
    EXPECT_TRUE(results.preview);
    EXPECT_TRUE(results.passwordGiven);  // kept after the password itself is forgotten
    ASSERT_EQ(results.RunTaskCount(), 3u);
    EXPECT_EQ(results.RunTaskKind(0), engine::tkReplaceText);
    ASSERT_EQ(results.Changes().size(), documents.size() - 1);  // the missing one has none
    for (const auto& changes : results.Changes()) EXPECT_EQ(changes.tasks.size(), 3u);
    EXPECT_EQ(results.DocumentEngine(0), "workers");
    if (workers == 1) {
      one = results;
      continue;
    }
    // The same report, and per document the same changes, as with one worker.
    EXPECT_EQ(engine::BuildPreviewReport(results, "now", {}),
              engine::BuildPreviewReport(one, "now", {}));
    EXPECT_EQ(engine::ResultTriples(results), engine::ResultTriples(one));
    for (size_t d = 0; d < results.Changes().size(); ++d) {
      for (size_t t = 0; t < 3; ++t) {
        EXPECT_EQ(results.Changes()[d].tasks[t].state, one.Changes()[d].tasks[t].state);
        EXPECT_EQ(results.Changes()[d].tasks[t].count, one.Changes()[d].tasks[t].count);
      }
      EXPECT_EQ(results.Changes()[d].newlyProtected, one.Changes()[d].newlyProtected);
    }
  }
}

TEST_F(ParallelRunTest, WorkersThatCannotStartLeaveTheDocumentsToTheOthers) {
  const std::vector<std::string> documents = Documents(6);
  {
    WorkerWords words(2);
    ParallelRun run(Request(WorkerWords::kProgId, 3));
    Collect observer;
    run.Run(documents, observer);
    EXPECT_EQ(run.Reached(), documents.size());
    EXPECT_EQ(words.CallsPerWorker().size(), 1u);
  }
  {
    WorkerWords words(3);
    ParallelRun run(Request(WorkerWords::kProgId, 3));
    Collect observer;
    EXPECT_THROW(run.Run(documents, observer), automation::AutomationError);
    EXPECT_EQ(run.Reached(), 0u);
  }
}

TEST_F(ParallelRunTest, AProviderMarkedForOneWorkerGetsOne) {
  WorkerWords words;
  automation::MarkProviderOneWorker(WorkerWords::kProgId, "workers");
  ParallelRun run(Request(WorkerWords::kProgId, 4));
  Collect observer;
  run.Run(Documents(5), observer);
  EXPECT_EQ(run.WorkersUsed(), 1);
  EXPECT_EQ(words.CallsPerWorker().size(), 1u);
  EXPECT_EQ(automation::WorkersAllowed("No.Such.Application", 4), 1);
}

TEST(RunProgress, TextsAsTheRunGoesOn) {
  using namespace std::chrono_literals;
  engine::RunProgress progress;
  const auto t0 = engine::RunProgress::Clock::time_point{} + 1000s;
  progress.Start(5000, t0);
  EXPECT_EQ(progress.CountText(), "0 of 5000 documents");
  EXPECT_EQ(progress.RemainingText(t0 + 3s), "Remaining: estimating...");
  EXPECT_EQ(progress.EngineText(), "Engine: ");
  progress.DocumentStarted("/letters/2009/to mr. smith.docx");
  EXPECT_EQ(progress.CurrentText(), "to mr. smith.docx");
  for (int i = 0; i < 1000; ++i) progress.DocumentFinished(i % 100 == 0, "built-in engine");
  progress.DocumentFinished(false, "LibreOffice");
  progress.DocumentFinished(false, "");  // missing: counts as reached, names no engine
  EXPECT_EQ(progress.CountText(), "1002 of 5000 documents");
  EXPECT_EQ(progress.FailedText(), "Failed: 10");
  EXPECT_EQ(progress.EngineText(), "Engine: built-in engine, LibreOffice");
  EXPECT_EQ(progress.ElapsedText(t0 + 3725s), "Elapsed: 1:02:05");
  // 1002 in 501 s: 0.5 s each, 3998 left.
  EXPECT_EQ(progress.RemainingText(t0 + 501s), "Remaining: about 0:33:20");
  for (int i = 0; i < 3998; ++i) progress.DocumentFinished(false, "built-in engine");
  EXPECT_EQ(progress.RemainingText(t0 + 2000s), "Remaining: 0:00:00");
  EXPECT_EQ(engine::RunProgress::Duration(std::chrono::seconds(-3)), "0:00:00");
  EXPECT_EQ(engine::StoppedLine(12, 5000), "The run was stopped after 12 of 5000 documents");
}

}  // namespace
}  // namespace plenwick::testing
