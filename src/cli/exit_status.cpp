#include "exit_status.h"

#include <iostream>

namespace plenwick::cli {

int UsageFailure(const std::string& message) {
  std::cerr << "plenwick-batch: " << message << "\nTry 'plenwick-batch --help'.\n";
  return kExitUsage;
}

int Failure(const std::string& message) {
  std::cerr << "plenwick-batch: " << message << "\n";
  return kExitFailed;
}

}  // namespace plenwick::cli
