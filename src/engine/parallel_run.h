#pragma once
// A run over a list of documents by one or more workers. Each worker is a BatchEngine
// with its own application object, driven only from the worker's own thread, and makes
// exactly the calls a one-worker run makes for each document. With one worker the run
// stays on the calling thread (Word over COM lives there). Results are kept in list
// order, whatever order the documents finish in.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/document_result.h"
#include "engine/run_request.h"
#include "engine/run_results.h"

namespace plenwick::engine {

// What a run tells its caller, always on the thread that called Run.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void documentStarted(size_t /*index*/) {}
  // Unlike the others, on the worker's own thread, at once: the document has had every
  // task and is about to be saved; `result` holds its final counts (see
  // BatchEngine::OnSaving).
  virtual void documentSaving(size_t /*index*/, const DocumentResult& /*result*/) {}
  // In the order documents finish; `result` stays valid until the run is destroyed.
  virtual void documentFinished(size_t /*index*/, const DocumentResult& /*result*/) {}
  // Between documents, and every few milliseconds while workers are busy: a window
  // handles its events here (a Stop click calls RequestStop).
  virtual void waiting() {}
};

class ParallelRun {
 public:
  explicit ParallelRun(RunRequest request);
  ~ParallelRun();
  ParallelRun(const ParallelRun&) = delete;
  ParallelRun& operator=(const ParallelRun&) = delete;

  // Processes the documents, handing them out in list order, and returns once every
  // worker has quit its word processor. Raises when no word processor could be started or
  // one could not be quit (after all workers ended).
  // A stop requested before Run is kept: such a run reaches no document.
  void Run(const std::vector<std::string>& documents, RunObserver& observer);
  // Any thread: no further document is handed out; those being processed finish.
  void RequestStop() { stop_ = true; }
  bool StopRequested() const { return stop_; }
  // True when a stop left documents of the last run unreached.
  bool Stopped() const { return stop_ && Reached() < results_.size(); }

  // One per document of the last run, in list order.
  const std::vector<DocumentResult>& Results() const { return results_; }
  // Documents whose turn came (processed or missing).
  size_t Reached() const;
  int WorkersUsed() const { return workersUsed_; }
  // The provider that served the run's first worker, e.g. "built-in engine".
  const std::string& ProviderName() const { return providerName_; }
  // The providers preferred to that one which could not serve, with their answers.
  const std::string& PassedOver() const { return passedOver_; }
  const RunRequest& Request() const { return request_; }
  // Whether the last run had a password to put on the documents (kept after
  // ForgetPassword).
  bool PasswordGiven() const { return passwordGiven_; }
  // Overwrites the password held for the workers; call once the run is over.
  void ForgetPassword();

 private:
  class Worker;
  void RunInline(const std::vector<std::string>& documents, RunObserver& observer);
  void RunThreads(const std::vector<std::string>& documents, RunObserver& observer);

  RunRequest request_;
  std::atomic<bool> stop_{false};
  std::vector<DocumentResult> results_;
  int workersUsed_ = 0;
  std::string providerName_;
  std::string passedOver_;
  bool passwordGiven_ = false;
};

// The processed documents of the last run in list order, with its tasks and settings.
RunResults CollectRunResults(const ParallelRun& run);
// The same for results kept elsewhere (a journal's, or a caller's own list).
RunResults CollectRunResults(const std::vector<DocumentResult>& results, const ParallelRun& run);

}  // namespace plenwick::engine
