#pragma once
// The results of a run as the reports read them: the flat report triples, each
// document's outcome and changes, the run's tasks and totals. Made from a BatchEngine's
// last run or from a ParallelRun's per-document results.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/change_counts.h"
#include "engine/task.h"

namespace plenwick::engine {

class BatchEngine;

// What one processed document yielded. The report lines keep the flat triple; this
// records beside it whether the pass failed and why.
struct DocumentOutcome {
  bool failed = false;
  std::string error;
};

// Counts over a run's documents, for BatchEngine and RunResults alike. Documents whose
// protection was not asked count as not known only when the run gave a password, and
// only when they were saved.
int CountFailed(const std::vector<DocumentOutcome>& outcomes);
int CountNewlyProtected(const std::vector<DocumentChanges>& changes);
int CountProtectionNotKnown(const std::vector<DocumentOutcome>& outcomes,
                            const std::vector<DocumentChanges>& changes, bool passwordGiven);

struct RunResults {
  RunResults() = default;
  // The last run of `engine` (a copy). Implicit: every report takes an engine as well.
  RunResults(const BatchEngine& engine);  // NOLINT(google-explicit-constructor)

  bool preview = false;
  std::vector<std::string> reportLines;  // path, words, letters per document
  std::vector<DocumentOutcome> outcomes;
  std::vector<DocumentChanges> changes;  // each holds taskKinds.size() entries
  std::vector<TaskKind> taskKinds;
  bool passwordGiven = false;
  std::string providerName;
  // The engine that served each document, where known (a parallel run knows; a
  // BatchEngine's run gives its provider for all).
  std::vector<std::string> documentEngines;
  int32_t totalWords = 0;
  int32_t totalLetters = 0;

  // The names BatchEngine gives them.
  bool Preview() const { return preview; }
  const std::vector<std::string>& ReportLines() const { return reportLines; }
  const std::vector<DocumentOutcome>& Outcomes() const { return outcomes; }
  const std::vector<DocumentChanges>& Changes() const { return changes; }
  size_t RunTaskCount() const { return taskKinds.size(); }
  TaskKind RunTaskKind(size_t index) const { return taskKinds.at(index); }
  bool PasswordGiven() const { return passwordGiven; }
  const std::string& ProviderName() const { return providerName; }
  const std::string& DocumentEngine(size_t document) const {
    return document < documentEngines.size() && !documentEngines[document].empty()
               ? documentEngines[document]
               : providerName;
  }
  int32_t TotalWords() const { return totalWords; }
  int32_t TotalLetters() const { return totalLetters; }
  int FailedCount() const { return CountFailed(outcomes); }
  int NewlyProtectedCount() const { return CountNewlyProtected(changes); }
  int ProtectionNotKnownCount() const { return CountProtectionNotKnown(outcomes, changes, passwordGiven); }
};

}  // namespace plenwick::engine
