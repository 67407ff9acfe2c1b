#include "com/com_provider.h"

#include <objbase.h>

#include <map>
#include <memory>
#include <mutex>

#include "automation/automation_error.h"
#include "automation/provider_registry.h"
#include "automation/provider_workers.h"
#include "automation/time_limits.h"
#include "com/word_application.h"
#include "com/word_session.h"

namespace plenwick::com {

using automation::Variant;

namespace {

std::mutex& RegistrationMutex() {
  static std::mutex mutex;
  return mutex;
}

// ProgID -> the thread whose apartment this module initialised for it.
std::map<std::string, DWORD>& Registrations() {
  static std::map<std::string, DWORD> registrations;
  return registrations;
}

Variant CreateComObject(const std::string& progId, DWORD apartmentThread,
                        const ComOptions& given) {
  ComOptions options = given;
  if (const int seconds = automation::CurrentTimeLimits().documentSeconds; seconds > 0) {
    options.documentSeconds = seconds;
  }
  // Word's objects belong to the apartment that created them; a call from any other
  // thread would need marshalling the engine never does.
  if (GetCurrentThreadId() != apartmentThread) {
    throw automation::AutomationError(
        "CreateOleObject", "Microsoft Word can be driven only from the thread that registered it",
        static_cast<uint32_t>(RPC_E_WRONG_THREAD));
  }
  auto session = std::make_shared<WordSession>(progId, options);
  session->Start();
  return Variant(std::make_shared<WordApplication>(std::move(session)));
}

}  // namespace

bool RegisterComProvider(const std::string& progId, const ComOptions& options) {
  std::lock_guard<std::mutex> lock(RegistrationMutex());
  auto found = Registrations().find(progId);
  if (found == Registrations().end()) {
    // S_FALSE (already single-threaded, e.g. by the window system) counts like S_OK and is
    // balanced the same way; RPC_E_CHANGED_MODE means a multi-threaded apartment.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return false;
    found = Registrations().emplace(progId, GetCurrentThreadId()).first;
  }
  const DWORD thread = found->second;
  automation::RegisterProvider(progId, kProviderName, kProviderPriority,
                               [progId, thread, options] {
                                 return CreateComObject(progId, thread, options);
                               });
  // Word is one program per session, driven from the thread that registered it.
  automation::MarkProviderOneWorker(progId, kProviderName);
  return true;
}

void UnregisterComProvider(const std::string& progId) {
  std::lock_guard<std::mutex> lock(RegistrationMutex());
  auto found = Registrations().find(progId);
  if (found == Registrations().end()) return;
  automation::UnregisterProvider(progId, kProviderName);
  // COM is ended only on the thread it was started on; elsewhere the thread's exit does.
  if (found->second == GetCurrentThreadId()) CoUninitialize();
  Registrations().erase(found);
}

}  // namespace plenwick::com
