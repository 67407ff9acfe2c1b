#include "automation/engine_choice.h"

#include <map>
#include <mutex>

#include "automation/automation_error.h"

namespace plenwick::automation {

namespace {

std::mutex& TargetsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<EngineChoice, EngineTarget>& Targets() {
  static std::map<EngineChoice, EngineTarget> targets;
  return targets;
}

struct Named {
  EngineChoice choice;
  const char* name;
};
constexpr Named kNames[] = {{EngineChoice::Automatic, "auto"},
                            {EngineChoice::BuiltIn, "builtin"},
                            {EngineChoice::Word, "word"},
                            {EngineChoice::LibreOffice, "libreoffice"}};

std::string MissingText(EngineChoice choice) {
  switch (choice) {
    case EngineChoice::Word:
#ifdef _WIN32
      return "Microsoft Word cannot be reached: COM could not be started on this thread";
#else
      return "Microsoft Word cannot be used here: it is reached through COM, on Windows only";
#endif
    case EngineChoice::LibreOffice:
      return "LibreOffice cannot be used: it is not installed, or this program was built "
             "without it";
    case EngineChoice::BuiltIn:
    case EngineChoice::Automatic:
      break;
  }
  return "The built-in engine is not part of this program";
}

}  // namespace

const char* EngineChoiceName(EngineChoice choice) {
  for (const Named& named : kNames) {
    if (named.choice == choice) return named.name;
  }
  return "auto";
}

std::optional<EngineChoice> EngineChoiceFromName(const std::string& name) {
  for (const Named& named : kNames) {
    if (name == named.name) return named.choice;
  }
  return std::nullopt;
}

void SetEngineTarget(EngineChoice choice, EngineTarget target) {
  std::lock_guard<std::mutex> lock(TargetsMutex());
  Targets()[choice] = std::move(target);
}

void ClearEngineTargets() {
  std::lock_guard<std::mutex> lock(TargetsMutex());
  Targets().clear();
}

EngineTarget EngineTargetOf(EngineChoice choice, const std::string& progId) {
  if (choice == EngineChoice::Automatic) return {progId, {}};
  std::lock_guard<std::mutex> lock(TargetsMutex());
  const auto found = Targets().find(choice);
  if (found == Targets().end()) {
    throw AutomationError("CreateOleObject", MissingText(choice), 0x800401F3u /* CO_E_CLASSSTRING */);
  }
  return found->second;
}

}  // namespace plenwick::automation
