#pragma once
// Registers Microsoft Word, reached through COM, as the preferred provider of
// "Word.Application". Word is driven only from the thread that registered it.

#include <string>

namespace plenwick::com {

// Limits that keep an unattended run going when Word stops answering.
struct ComOptions {
  // A document that takes longer, from Open to Close, has its Word ended and fails; the
  // next document gets a Word started again. A save is never cut short by it: from its
  // start the save has five times as long (see SaveSeconds).
  int documentSeconds = 120;
  // Any other single call (starting settings, Quit).
  int callSeconds = 60;
  // How long calls Word rejects because it is busy are asked again before the document
  // fails with "Word did not respond" (and that Word is ended).
  int busySeconds = 30;
};

inline int SaveSeconds(const ComOptions& options) { return 5 * options.documentSeconds; }

// The name CreateOleObject reports when Word served a run.
constexpr const char* kProviderName = "Microsoft Word";
// Above the built-in engine (0): real Word is used whenever it can be started.
constexpr int kProviderPriority = 100;

// Initialises COM for a single-threaded apartment on the calling thread (the user
// interface thread) and registers the provider of `progId`, which creates the COM class
// of the same ProgID. Returns false, registering nothing, where COM is not available
// (other systems) or the thread already belongs to a multi-threaded apartment. Calling
// it again for the same ProgID only refreshes the registration (and its options).
//
// Each application object is a Word of its own: Word serves one client per process, so
// creating it starts a new Word, whose process is the one ended when it hangs. A Word
// that turns out to be one already running is refused, never driven.
bool RegisterComProvider(const std::string& progId = "Word.Application",
                         const ComOptions& options = {});

// Removes the provider and ends this module's hold on COM for the thread. Call it after
// every object the provider created has been released.
void UnregisterComProvider(const std::string& progId = "Word.Application");

}  // namespace plenwick::com
