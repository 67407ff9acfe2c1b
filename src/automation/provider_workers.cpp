#include "automation/provider_workers.h"

#include <mutex>
#include <set>
#include <utility>

#include "automation/provider_registry.h"

namespace plenwick::automation {

namespace {

std::mutex& MarksMutex() {
  static std::mutex mutex;
  return mutex;
}

std::set<std::pair<std::string, std::string>>& Marks() {
  static std::set<std::pair<std::string, std::string>> marks;
  return marks;
}

}  // namespace

void MarkProviderOneWorker(const std::string& progId, const std::string& name) {
  std::lock_guard<std::mutex> lock(MarksMutex());
  Marks().insert({progId, name});
}

int WorkersAllowed(const std::string& progId, int wanted) {
  const auto providers = ProvidersFor(progId);
  if (providers.empty() || wanted <= 1) return 1;
  std::lock_guard<std::mutex> lock(MarksMutex());
  return Marks().count({progId, providers.front().name}) ? 1 : wanted;
}

int WorkersAllowed(const std::string& progId, const std::string& name, int wanted) {
  if (name.empty()) return WorkersAllowed(progId, wanted);
  if (wanted <= 1) return 1;
  std::lock_guard<std::mutex> lock(MarksMutex());
  return Marks().count({progId, name}) ? 1 : wanted;
}

}  // namespace plenwick::automation
