#include "engine/engine_line.h"

#include "engine/parallel_run.h"

namespace plenwick::engine {

std::string EngineLine(const std::string& provider, const std::string& passedOver,
                       automation::EngineChoice choice) {
  if (provider.empty()) return {};
  if (choice != automation::EngineChoice::Automatic) return "Engine: " + provider + ", as chosen";
  if (!passedOver.empty()) return "Engine: " + provider + ", because " + passedOver;
  return "Engine: " + provider + ", the first engine available";
}

std::string EngineLine(const ParallelRun& run) {
  return EngineLine(run.ProviderName(), run.PassedOver(), run.Request().engine);
}

std::string ReportEngineLine(const ParallelRun& run) {
  if (run.Request().engine == automation::EngineChoice::Automatic && run.PassedOver().empty()) {
    return {};
  }
  return EngineLine(run);
}

}  // namespace plenwick::engine
