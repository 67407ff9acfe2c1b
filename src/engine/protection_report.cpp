#include "engine/protection_report.h"

namespace plenwick::engine {

std::string NewlyProtectedLine(const RunResults& results) {
  if (!results.passwordGiven) return {};
  const int newly = results.NewlyProtectedCount();
  std::string text = std::to_string(newly) + (newly == 1 ? " document" : " documents") +
                     (results.preview ? " would be newly protected" : " newly protected") +
                     " with the password";
  if (const int open = results.ProtectionNotKnownCount(); open > 0) {
    text += "; not known for " + std::to_string(open) +
            (open == 1 ? " document" : " documents") + " (the word processor does not tell)";
  }
  return text;
}

}  // namespace plenwick::engine
