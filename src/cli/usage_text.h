#pragma once
// What plenwick-batch --help prints. The man page lists every option it names, and bash
// completion reads the options from it.

namespace plenwick::cli {

const char* UsageText();

}  // namespace plenwick::cli
