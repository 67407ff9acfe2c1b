#include "engine/run_report.h"

#include <algorithm>

#include "engine/count_report.h"
#include "engine/protection_report.h"

namespace plenwick::engine {

std::string StoppedLine(size_t reached, size_t total) {
  return "The run was stopped after " + std::to_string(reached) + " of " + std::to_string(total) +
         " documents";
}

std::vector<std::string> BuildRunReport(const std::vector<DocumentResult>& results, bool stopped,
                                        const std::string& dateTime, bool passwordGiven,
                                        const std::string& engineLine) {
  const RunResults run = RunResults::Of(results, {}, false, passwordGiven, {});
  std::vector<std::string> lines = BuildReport(run, dateTime);
  // A run without a password keeps its report as it always was.
  if (std::string line = NewlyProtectedLine(run); !line.empty()) lines.push_back(std::move(line));
  if (!engineLine.empty()) lines.push_back(engineLine);
  if (stopped) {
    const auto reached = std::count_if(results.begin(), results.end(), [](const auto& r) {
      return r.state != DocumentResult::kPending;
    });
    lines.push_back(StoppedLine(static_cast<size_t>(reached), results.size()));
  }
  return lines;
}

}  // namespace plenwick::engine
