#include "engine/run_results.h"

#include <algorithm>
#include <limits>

namespace plenwick::engine {

RunResults RunResults::Of(const std::vector<DocumentResult>& all, std::vector<TaskKind> taskKinds,
                          bool preview, bool passwordGiven, std::string providerName) {
  RunResults out;
  out.preview = preview;
  out.taskKinds = std::move(taskKinds);
  out.passwordGiven = passwordGiven;
  out.providerName = std::move(providerName);
  int64_t words = 0, letters = 0;
  for (const auto& result : all) {
    if (!result.Processed()) continue;
    out.documents.push_back(result);
    // A result read back from a journal may hold fewer entries: those are not taken.
    out.documents.back().changes.tasks.resize(out.taskKinds.size());
    words += result.wordsAdded;
    letters += result.lettersAdded;
  }
  // Each document's counts fit; their sum over a very large run may not.
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  out.totalWords = static_cast<int32_t>(std::clamp<int64_t>(words, -kMax, kMax));
  out.totalLetters = static_cast<int32_t>(std::clamp<int64_t>(letters, -kMax, kMax));
  return out;
}

const std::string& RunResults::DocumentEngine(size_t d) const {
  return d < documents.size() && !documents[d].engine.empty() ? documents[d].engine : providerName;
}

std::vector<DocumentChanges> RunResults::Changes() const {
  std::vector<DocumentChanges> changes;
  changes.reserve(documents.size());
  for (const auto& document : documents) changes.push_back(document.changes);
  return changes;
}

int RunResults::FailedCount() const {
  return static_cast<int>(std::count_if(documents.begin(), documents.end(),
                                        [](const DocumentResult& d) { return d.Failed(); }));
}

int RunResults::NewlyProtectedCount() const {
  return static_cast<int>(std::count_if(documents.begin(), documents.end(), [](const DocumentResult& d) {
    return d.changes.newlyProtected;
  }));
}

int RunResults::ProtectionNotKnownCount() const {
  if (!passwordGiven) return 0;
  return static_cast<int>(std::count_if(documents.begin(), documents.end(), [](const DocumentResult& d) {
    return !d.Failed() && d.changes.before == Protection::NotAsked;
  }));
}

}  // namespace plenwick::engine
