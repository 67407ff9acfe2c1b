#include "automation/provider_registry.h"

#include <algorithm>
#include <exception>
#include <mutex>

#include "automation/automation_error.h"

namespace plenwick::automation {

namespace {

struct Entry {
  ProviderInfo info;
  ProviderFactory factory;
};

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<Entry>& Registry() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void RegisterProvider(const std::string& progId, const std::string& name, int priority,
                      ProviderFactory factory, ProviderExtras extras) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  auto& entries = Registry();
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const Entry& e) {
                                 return e.info.progId == progId && e.info.name == name;
                               }),
                entries.end());
  entries.push_back({{progId, name, priority, extras}, std::move(factory)});
  // Stable so that equal priorities keep registration order.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.info.priority > b.info.priority;
  });
}

void UnregisterProvider(const std::string& progId, const std::string& name) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  auto& entries = Registry();
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const Entry& e) {
                                 return e.info.progId == progId && e.info.name == name;
                               }),
                entries.end());
}

std::vector<ProviderInfo> ProvidersFor(const std::string& progId) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  std::vector<ProviderInfo> result;
  for (const auto& e : Registry()) {
    if (e.info.progId == progId) result.push_back(e.info);
  }
  return result;
}

ProviderExtras ExtrasOf(const std::string& progId, const std::string& name) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  for (const auto& e : Registry()) {
    if (e.info.progId == progId && e.info.name == name) return e.info.extras;
  }
  return {};
}

Variant CreateOleObject(const std::string& progId, std::string* providerName) {
  ProviderChoice choice;
  Variant object = CreateProviderObject(progId, {}, &choice);
  if (providerName) *providerName = choice.name;
  return object;
}

Variant CreateProviderObject(const std::string& progId, const std::string& onlyProvider,
                             ProviderChoice* choice) {
  std::vector<Entry> candidates;
  {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    for (const auto& e : Registry()) {
      if (e.info.progId == progId && (onlyProvider.empty() || e.info.name == onlyProvider)) {
        candidates.push_back(e);
      }
    }
  }
  if (candidates.empty()) {
    if (!onlyProvider.empty()) {
      throw AutomationError("CreateOleObject", onlyProvider + " is not available to this program",
                            0x800401F3u /* CO_E_CLASSSTRING */);
    }
    throw AutomationError("CreateOleObject",
                          "Invalid class string: no provider of \"" + progId + "\" is available",
                          0x800401F3u /* CO_E_CLASSSTRING */);
  }
  std::string reasons;
  for (const auto& candidate : candidates) {
    try {
      Variant object = candidate.factory();
      if (!object.isObject()) throw AutomationError("CreateOleObject", "no object was returned");
      if (choice) *choice = {candidate.info.name, reasons};
      return object;
    } catch (const std::exception& e) {
      if (!reasons.empty()) reasons += "; ";
      reasons += candidate.info.name + ": " + e.what();
    }
  }
  if (!onlyProvider.empty()) throw AutomationError("CreateOleObject", reasons);
  throw AutomationError("CreateOleObject",
                        "Cannot create \"" + progId + "\" (" + reasons + ")");
}

}  // namespace plenwick::automation
