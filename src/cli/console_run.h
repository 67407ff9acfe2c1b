#pragma once
// What plenwick-batch shows and records while a run goes on: progress on standard error
// (when that is a terminal), the JSON lines on standard output in list order as soon as
// every document before them has finished, and the journal, a line per finished document.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "engine/parallel_run.h"
#include "journal.h"

namespace plenwick::cli {

struct ListedDocument {
  size_t index;      // position in the whole list (before --shard)
  std::string path;
  const engine::DocumentResult* done = nullptr;  // finished by an earlier run (journal)
};

class ConsoleRun : public engine::RunObserver {
 public:
  // `listed`: this run's part of the list; the run processes those without `done`, in
  // order. `json`, `journal`: where lines go (null: nowhere).
  ConsoleRun(std::vector<ListedDocument> listed, std::ostream* json, Journal* journal,
             bool showProgress);

  // The paths the run processes, in order.
  std::vector<std::string> PathsToRun() const;
  // Every listed document's result in list order, once the run is over.
  std::vector<engine::DocumentResult> Results() const;
  // Each listed document's position in the whole list, in the order of Results().
  std::vector<size_t> ListIndexes() const;

  void documentStarted(size_t index) override;
  void documentSaving(size_t index, const engine::DocumentResult& result) override;
  void documentFinished(size_t index, const engine::DocumentResult& result) override;
  // Asks `run` to stop once Ctrl-C or SIGTERM has been caught (see CatchInterruptions).
  void waiting() override;
  void StopOnInterrupt(engine::ParallelRun* run) { run_ = run; }
  // Clears the progress line.
  void Finish();

 private:
  void PrintReady();

  std::vector<ListedDocument> listed_;
  std::vector<size_t> runToListed_;  // position in listed_ of each document the run gets
  std::ostream* json_;
  Journal* journal_;
  bool showProgress_;
  size_t started_ = 0;
  size_t nextToPrint_ = 0;
  std::vector<bool> finished_;
  engine::ParallelRun* run_ = nullptr;
};

}  // namespace plenwick::cli
