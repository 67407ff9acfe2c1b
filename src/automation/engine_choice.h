#pragma once
// The engines a user may ask for by name, and what each stands for in this program: the
// identifier and provider the program registered for it. "Automatic" is the usual choice:
// the most preferred provider of "Word.Application" that starts.

#include <optional>
#include <string>

namespace plenwick::automation {

enum class EngineChoice { Automatic, BuiltIn, Word, LibreOffice };

struct EngineTarget {
  std::string progId;
  std::string provider;  // only this provider of progId; empty: any, most preferred first
};

// "auto", "builtin", "word", "libreoffice" (the names of the command line and settings).
const char* EngineChoiceName(EngineChoice choice);
std::optional<EngineChoice> EngineChoiceFromName(const std::string& name);

// Set by the program when it registers its providers; a choice never set is not
// available in this program.
void SetEngineTarget(EngineChoice choice, EngineTarget target);
void ClearEngineTargets();

// What a run asking for `choice` creates: Automatic is `progId` with any provider. Raises
// AutomationError, saying why, for an engine this program cannot reach.
EngineTarget EngineTargetOf(EngineChoice choice, const std::string& progId);

}  // namespace plenwick::automation
