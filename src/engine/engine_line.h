#pragma once
// The line that says which engine served a run and why.

#include <string>

#include "automation/engine_choice.h"

namespace plenwick::engine {

class ParallelRun;

// "Engine: LibreOffice, as chosen", "Engine: built-in engine, because Microsoft Word: ...",
// "Engine: built-in engine, the first engine available". Empty when no engine started.
std::string EngineLine(const std::string& provider, const std::string& passedOver,
                       automation::EngineChoice choice);
std::string EngineLine(const ParallelRun& run);

// The line as the report's end carries it: only when the engine was chosen or a preferred
// one could not be used; a run served by the first engine keeps its report as it was.
std::string ReportEngineLine(const ParallelRun& run);

}  // namespace plenwick::engine
