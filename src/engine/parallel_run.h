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

#include "engine/batch_engine.h"
#include "engine/task.h"

namespace plenwick::engine {

struct RunRequest {
  std::string progId = "Word.Application";
  int workers = 1;  // wanted; a provider that serves one worker only gets one
  bool backup = false;
  bool preview = false;  // every task runs, nothing is saved (BatchEngine::SetPreview)
  std::string password;
  std::vector<TActionTask> tasks;  // applied in this order
};

struct DocumentResult {
  enum State { kPending, kMissing, kDone };
  State state = kPending;  // kMissing: not an existing file when its turn came (no line)
  std::string path;
  std::string words, letters;  // as the report writes them ("unknown" for 0)
  DocumentOutcome outcome;
  int32_t wordsAdded = 0;  // what the document added to the run's totals
  int32_t lettersAdded = 0;
  std::string engine;  // "built-in engine", "LibreOffice", "Microsoft Word", ...
  DocumentChanges changes;  // what each task changed (one entry per task of the run)
};

// What a run tells its caller, always on the thread that called Run.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void documentStarted(size_t /*index*/) {}
  // Unlike the others, on the worker's own thread, at once: the document has had every
  // task and is about to be saved; `result` holds its final counts (see
  // BatchHost::documentSaving).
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
  // worker has quit its word processor. Raises, like BatchEngine::RunBatch, when no word
  // processor could be started or one could not be quit (after all workers ended).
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
  bool passwordGiven_ = false;
};

// The results as the count report takes them: the triples and outcomes of the processed
// documents in list order and the totals.
struct ReportInput {
  std::vector<std::string> reportLines;
  std::vector<DocumentOutcome> outcomes;
  int32_t totalWords = 0;
  int32_t totalLetters = 0;
};
ReportInput CollectReportInput(const std::vector<DocumentResult>& results);

// The processed documents of `results` in list order as the reports (preview report,
// change table, CSV) take them, with the run's tasks and settings from `run`.
RunResults CollectRunResults(const std::vector<DocumentResult>& results, const ParallelRun& run);

}  // namespace plenwick::engine
