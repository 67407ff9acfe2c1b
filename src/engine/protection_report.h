#pragma once
// What a run with a password did to the documents' protection, in one line for the end of
// the count report and for plenwick-batch's standard error.

#include <string>

#include "engine/run_results.h"

namespace plenwick::engine {

// "<n> documents newly protected with the password" (a preview: "would be newly
// protected"), followed by "; not known for <k> documents (the word processor does not
// tell)" when the provider was not asked; empty when the run had no password.
std::string NewlyProtectedLine(const RunResults& results);

}  // namespace plenwick::engine
