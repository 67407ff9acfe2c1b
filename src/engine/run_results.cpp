#include "engine/run_results.h"

#include "engine/batch_engine.h"

namespace plenwick::engine {

RunResults::RunResults(const BatchEngine& engine)
    : preview(engine.Preview()),
      reportLines(engine.ReportLines()),
      outcomes(engine.Outcomes()),
      changes(engine.Changes()),
      passwordGiven(engine.PasswordGiven()),
      providerName(engine.ProviderName()),
      totalWords(engine.TotalWords()),
      totalLetters(engine.TotalLetters()) {
  for (size_t t = 0; t < engine.RunTaskCount(); ++t) taskKinds.push_back(engine.RunTaskKind(t));
}

int CountFailed(const std::vector<DocumentOutcome>& outcomes) {
  int failed = 0;
  for (const auto& outcome : outcomes) failed += outcome.failed ? 1 : 0;
  return failed;
}

int CountNewlyProtected(const std::vector<DocumentChanges>& changes) {
  int count = 0;
  for (const auto& document : changes) count += document.newlyProtected ? 1 : 0;
  return count;
}

int CountProtectionNotKnown(const std::vector<DocumentOutcome>& outcomes,
                            const std::vector<DocumentChanges>& changes, bool passwordGiven) {
  if (!passwordGiven) return 0;
  int count = 0;
  for (size_t d = 0; d < changes.size(); ++d) {
    const bool saved = d < outcomes.size() && !outcomes[d].failed;
    count += saved && changes[d].before == Protection::NotAsked ? 1 : 0;
  }
  return count;
}

}  // namespace plenwick::engine
