#include "engine/parallel_run.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

#include "automation/provider_workers.h"
#include "automation/serving_engine.h"
#include "engine/batch_host.h"
#include "util/file_paths.h"
#include "util/wipe_secret.h"

namespace plenwick::engine {

namespace {

// What a worker's engine reads from its "window": the request, and no rows (documents
// are handed over one at a time through ProcessListed).
class WorkerHost : public BatchHost {
 public:
  explicit WorkerHost(const RunRequest& request) : request_(request) {}
  std::function<void()> onSaving;
  void documentSaving(const std::string&) override {
    if (onSaving) onSaving();
  }
  int rowCount() const override { return 0; }
  bool rowChecked(int) const override { return false; }
  std::string rowPath(int) const override { return {}; }
  void selectRow(int) override {}
  bool backupChecked() const override { return request_.backup; }
  std::string passwordText() const override { return request_.password; }
  int taskCount() const override { return static_cast<int>(request_.tasks.size()); }
  const TActionTask& task(int index) const override { return request_.tasks[index]; }
  void showProcessing(bool) override {}
  void setProgressMaximum(int) override {}
  void setProgressPosition(int) override {}
  void repaintProgress() override {}

 private:
  const RunRequest& request_;
};

}  // namespace

class ParallelRun::Worker {
 public:
  Worker(const RunRequest& request, RunObserver& observer)
      : host_(request), engine_(host_, request.progId), observer_(observer) {
    host_.onSaving = [this] { Saving(); };
    engine_.SetPreview(request.preview);
  }

  void Start() { engine_.StartWordProcessor(); }
  void Quit() { engine_.QuitWordProcessor(); }
  const std::string& ProviderName() const { return engine_.ProviderName(); }

  void Process(size_t index, const std::string& path, DocumentResult& result) {
    index_ = index;
    words_ = engine_.TotalWords();
    letters_ = engine_.TotalLetters();
    result.path = path;
    if (!util::IsExistingFile(path)) {
      result.state = DocumentResult::kMissing;
      return;
    }
    const int32_t words = words_;
    const int32_t letters = letters_;
    saving_.path = path;
    engine_.ProcessListed(path);
    const auto& lines = engine_.ReportLines();
    result.words = lines[lines.size() - 2];
    result.letters = lines.back();
    result.outcome = engine_.Outcomes().back();
    result.wordsAdded = engine_.TotalWords() - words;
    result.lettersAdded = engine_.TotalLetters() - letters;
    result.engine = engine_.DocumentEngine();
    result.changes = engine_.Changes().back();
    result.state = DocumentResult::kDone;
    engine_.ClearResults();
  }


 private:
  // The result the document will have once saved, as the observer gets it before the save.
  void Saving() {
    saving_.state = DocumentResult::kDone;
    saving_.words = engine_.WordCount() == 0 ? "unknown" : std::to_string(engine_.WordCount());
    saving_.letters = engine_.LetterCount() == 0 ? "unknown" : std::to_string(engine_.LetterCount());
    saving_.outcome = {};
    saving_.wordsAdded = engine_.TotalWords() - words_;
    saving_.lettersAdded = engine_.TotalLetters() - letters_;
    saving_.engine = automation::ServingEngine().empty() ? engine_.ProviderName()
                                                         : automation::ServingEngine();
    observer_.documentSaving(index_, saving_);
  }

  WorkerHost host_;
  BatchEngine engine_;
  RunObserver& observer_;
  size_t index_ = 0;
  int32_t words_ = 0, letters_ = 0;
  DocumentResult saving_;
};

ParallelRun::ParallelRun(RunRequest request) : request_(std::move(request)) {}

ParallelRun::~ParallelRun() = default;

void ParallelRun::ForgetPassword() { util::WipeSecret(request_.password); }

size_t ParallelRun::Reached() const {
  return static_cast<size_t>(std::count_if(results_.begin(), results_.end(), [](const auto& r) {
    return r.state != DocumentResult::kPending;
  }));
}

void ParallelRun::Run(const std::vector<std::string>& documents, RunObserver& observer) {
  results_.assign(documents.size(), DocumentResult{});
  for (size_t i = 0; i < documents.size(); ++i) results_[i].path = documents[i];
  providerName_.clear();
  passwordGiven_ = !request_.password.empty();
  const int allowed = automation::WorkersAllowed(request_.progId, request_.workers);
  // Even an empty list starts and quits one word processor, as a one-worker run does.
  workersUsed_ = static_cast<int>(
      std::max<size_t>(1, std::min<size_t>(static_cast<size_t>(allowed), documents.size())));
  if (workersUsed_ == 1) {
    RunInline(documents, observer);
  } else {
    RunThreads(documents, observer);
  }
}

void ParallelRun::RunInline(const std::vector<std::string>& documents, RunObserver& observer) {
  Worker worker(request_, observer);
  worker.Start();
  providerName_ = worker.ProviderName();
  for (size_t i = 0; i < documents.size() && !stop_; ++i) {
    observer.documentStarted(i);
    worker.Process(i, documents[i], results_[i]);
    observer.documentFinished(i, results_[i]);
    observer.waiting();
  }
  worker.Quit();
}

void ParallelRun::RunThreads(const std::vector<std::string>& documents, RunObserver& observer) {
  struct Event {
    bool finished;
    size_t index;
  };
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Event> events;
  size_t next = 0;
  int running = workersUsed_;
  int started = 0;
  std::exception_ptr startFailure, quitFailure;
  std::string firstProvider;

  auto work = [&](int number) {
    Worker worker(request_, observer);
    try {
      worker.Start();
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex);
      if (!startFailure) startFailure = std::current_exception();
      --running;
      changed.notify_all();
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex);
      ++started;
      if (number == 0 || firstProvider.empty()) firstProvider = worker.ProviderName();
    }
    for (;;) {
      size_t index;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (stop_ || next >= documents.size()) break;
        index = next++;
        events.push_back({false, index});
      }
      changed.notify_all();
      worker.Process(index, documents[index], results_[index]);
      {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back({true, index});
      }
      changed.notify_all();
    }
    std::exception_ptr failure;
    try {
      worker.Quit();
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (failure && !quitFailure) quitFailure = failure;
    --running;
    changed.notify_all();
  };

  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(workersUsed_));
  for (int n = 0; n < workersUsed_; ++n) threads.emplace_back(work, n);

  std::exception_ptr observerFailure;
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    changed.wait_for(lock, std::chrono::milliseconds(40),
                     [&] { return !events.empty() || running == 0; });
    std::deque<Event> batch;
    batch.swap(events);
    const bool done = running == 0;
    lock.unlock();
    try {
      for (const Event& event : batch) {
        if (event.finished) {
          observer.documentFinished(event.index, results_[event.index]);
        } else {
          observer.documentStarted(event.index);
        }
      }
      observer.waiting();
    } catch (...) {
      // The workers must be joined before anything leaves this frame.
      if (!observerFailure) observerFailure = std::current_exception();
      stop_ = true;
    }
    lock.lock();
    if (done && events.empty()) break;
  }
  lock.unlock();
  for (auto& thread : threads) thread.join();

  providerName_ = firstProvider;
  if (observerFailure) std::rethrow_exception(observerFailure);
  if (started == 0 && startFailure) std::rethrow_exception(startFailure);
  if (quitFailure) std::rethrow_exception(quitFailure);
}

ReportInput CollectReportInput(const std::vector<DocumentResult>& results) {
  ReportInput input;
  int64_t words = 0, letters = 0;
  for (const auto& result : results) {
    if (result.state != DocumentResult::kDone) continue;
    input.reportLines.insert(input.reportLines.end(), {result.path, result.words, result.letters});
    input.outcomes.push_back(result.outcome);
    words += result.wordsAdded;
    letters += result.lettersAdded;
  }
  // Each document's counts fit; their sum over a very large run may not.
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  input.totalWords = static_cast<int32_t>(std::clamp<int64_t>(words, -kMax, kMax));
  input.totalLetters = static_cast<int32_t>(std::clamp<int64_t>(letters, -kMax, kMax));
  return input;
}

RunResults CollectRunResults(const std::vector<DocumentResult>& results, const ParallelRun& run) {
  ReportInput input = CollectReportInput(results);
  RunResults out;
  out.preview = run.Request().preview;
  out.reportLines = std::move(input.reportLines);
  out.outcomes = std::move(input.outcomes);
  out.totalWords = input.totalWords;
  out.totalLetters = input.totalLetters;
  for (const auto& task : run.Request().tasks) out.taskKinds.push_back(task.Kind);
  out.passwordGiven = run.PasswordGiven();
  out.providerName = run.ProviderName();
  for (const auto& result : results) {
    if (result.state != DocumentResult::kDone) continue;
    out.documentEngines.push_back(result.engine);
    out.changes.push_back(result.changes);
    // A result read back from a journal may hold fewer entries: those are not taken.
    out.changes.back().tasks.resize(out.taskKinds.size());
  }
  return out;
}

}  // namespace plenwick::engine
