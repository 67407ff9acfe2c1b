#pragma once
// The results of a run as the reports read them: the processed documents in list order
// and what the run was asked to do.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/document_result.h"
#include "engine/task.h"

namespace plenwick::engine {

struct RunResults {
  bool preview = false;
  std::vector<TaskKind> taskKinds;
  bool passwordGiven = false;
  std::string providerName;  // the provider that served the run's first worker
  // Only documents that were processed (DocumentResult::kDone), each with one change
  // entry per task of the run.
  std::vector<DocumentResult> documents;
  int32_t totalWords = 0;
  int32_t totalLetters = 0;

  // The processed documents of `all` (any order of states) in list order; the totals are
  // their additions, held to the 32-bit range.
  static RunResults Of(const std::vector<DocumentResult>& all, std::vector<TaskKind> taskKinds,
                       bool preview, bool passwordGiven, std::string providerName);

  size_t RunTaskCount() const { return taskKinds.size(); }
  TaskKind RunTaskKind(size_t index) const { return taskKinds.at(index); }
  // The engine that served document `d`, else the run's provider.
  const std::string& DocumentEngine(size_t d) const;
  std::vector<DocumentChanges> Changes() const;
  int FailedCount() const;
  // Documents the run newly protected (in a preview: a real run would), and the saved
  // ones of which that is not known because the provider was not asked (only when the
  // run gave a password).
  int NewlyProtectedCount() const;
  int ProtectionNotKnownCount() const;
};

}  // namespace plenwick::engine
