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

#include "automation/engine_choice.h"
#include "automation/provider_workers.h"
#include "automation/time_limits.h"
#include "engine/batch_engine.h"
#include "util/file_paths.h"
#include "util/wipe_secret.h"

namespace plenwick::engine {

class ParallelRun::Worker {
 public:
  Worker(const RunRequest& request, RunObserver& observer) : engine_(request), observer_(observer) {
    engine_.OnSaving([this](const DocumentResult& result) { observer_.documentSaving(index_, result); });
  }

  void Start() { engine_.StartWordProcessor(); }
  void Quit() { engine_.QuitWordProcessor(); }
  const std::string& ProviderName() const { return engine_.ProviderName(); }
  const std::string& PassedOver() const { return engine_.PassedOver(); }

  void Process(size_t index, const std::string& path, DocumentResult& result) {
    index_ = index;
    if (!util::IsExistingFile(path)) {
      result.path = path;
      result.state = DocumentResult::kMissing;
      return;
    }
    result = engine_.ProcessListed(path);
  }

 private:
  BatchEngine engine_;
  RunObserver& observer_;
  size_t index_ = 0;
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
  passedOver_.clear();
  passwordGiven_ = !request_.password.empty();
  automation::SetTimeLimits({request_.documentSeconds});
  // An engine this program cannot reach fails the run here, before any document.
  const automation::EngineTarget target = automation::EngineTargetOf(request_.engine, request_.progId);
  const int allowed = automation::WorkersAllowed(target.progId, target.provider, request_.workers);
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
  passedOver_ = worker.PassedOver();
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
  std::string firstProvider, firstPassedOver;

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
      if (number == 0 || firstProvider.empty()) {
        firstProvider = worker.ProviderName();
        firstPassedOver = worker.PassedOver();
      }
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
  passedOver_ = firstPassedOver;
  if (observerFailure) std::rethrow_exception(observerFailure);
  if (started == 0 && startFailure) std::rethrow_exception(startFailure);
  if (quitFailure) std::rethrow_exception(quitFailure);
}

RunResults CollectRunResults(const ParallelRun& run) { return CollectRunResults(run.Results(), run); }

RunResults CollectRunResults(const std::vector<DocumentResult>& results, const ParallelRun& run) {
  std::vector<TaskKind> kinds;
  for (const auto& task : run.Request().tasks) kinds.push_back(task.Kind);
  return RunResults::Of(results, std::move(kinds), run.Request().preview, run.PasswordGiven(),
                        run.ProviderName());
}

}  // namespace plenwick::engine
