#pragma once
// Registers Microsoft Word, reached through COM, as the preferred provider of
// "Word.Application". Word is driven only from the thread that registered it.

#include <string>

namespace plenwick::com {

// The name CreateOleObject reports when Word served a run.
constexpr const char* kProviderName = "Microsoft Word";
// Above the built-in engine (0): real Word is used whenever it can be started.
constexpr int kProviderPriority = 100;

// Initialises COM for a single-threaded apartment on the calling thread (the user
// interface thread) and registers the provider of `progId`, which creates the COM class
// of the same ProgID. Returns false, registering nothing, where COM is not available
// (other systems) or the thread already belongs to a multi-threaded apartment. Calling
// it again for the same ProgID only refreshes the registration.
bool RegisterComProvider(const std::string& progId = "Word.Application");

// Removes the provider and ends this module's hold on COM for the thread. Call it after
// every object the provider created has been released.
void UnregisterComProvider(const std::string& progId = "Word.Application");

}  // namespace plenwick::com
