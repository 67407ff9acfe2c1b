#pragma once
// Providers register a factory under a programmatic identifier ("Word.Application");
// CreateOleObject asks them in order of preference until one yields an object.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "automation/variant.h"

namespace plenwick::automation {

// Returns the application object, or throws when this provider cannot serve
// (for example: the program it drives is not installed).
using ProviderFactory = std::function<Variant()>;

// What a document file says of its password, read from its bytes alone.
enum class FileProtection : uint8_t {
  NotKnown,    // unreadable, or a kind of file the provider does not write
  None,        // opens without a password; saved with one, it needs it from then on
  Protected,   // needs a password to open
  CannotHold,  // a format without encryption (RTF): saved with a password, it has none
};

// What a provider answers beyond the members every provider is called with. A caller
// asks such a member only of providers that declare it, so the calls made of the others
// stay exactly as they are.
struct ProviderExtras {
  // Document.HasPassword tells, without side effects, whether the document needed a
  // password to open (before any Password put).
  bool hasPassword = false;
  // Document.CheckSave raises, without writing anything, the error SaveAs would raise
  // for a reason known before the write (a format the engine cannot write), so that a
  // preview fails such a document as the run would.
  bool checkSave = false;
  // Tells from the file, before any run and with no word processor started, how the
  // document stands with a password as this provider would open and save it. Empty when
  // the provider cannot tell (a word processor that opens more kinds than can be read
  // here). Never throws; safe from any thread. (Defaulted, so that extras written as
  // {hasPassword} may leave it out.)
  std::function<FileProtection(const std::string& path)> fileProtection = {};
};

struct ProviderInfo {
  std::string progId;
  std::string name;  // shown to the user, e.g. "built-in engine"
  int priority;      // higher is asked first
  ProviderExtras extras;
};

// Registers or replaces the provider `name` for `progId`.
void RegisterProvider(const std::string& progId, const std::string& name, int priority,
                      ProviderFactory factory, ProviderExtras extras = {});

// The extras the provider `name` of `progId` declared; none when it is not registered.
ProviderExtras ExtrasOf(const std::string& progId, const std::string& name);
void UnregisterProvider(const std::string& progId, const std::string& name);

// Providers of progId, most preferred first.
std::vector<ProviderInfo> ProvidersFor(const std::string& progId);

// Creates the application object. When no provider serves, raises AutomationError naming
// the identifier and what each provider answered. `providerName`, when given, receives
// the name of the provider that served.
Variant CreateOleObject(const std::string& progId, std::string* providerName = nullptr);

// Which provider served a creation, and why the ones preferred to it did not.
struct ProviderChoice {
  std::string name;
  // "Microsoft Word: <what it answered>; ..." for each provider asked before the one that
  // served; empty when the most preferred provider served.
  std::string passedOver;
};

// CreateOleObject limited to the provider `onlyProvider` of `progId` when that is not
// empty: any other provider is never asked, and one that is not registered raises
// AutomationError saying so.
Variant CreateProviderObject(const std::string& progId, const std::string& onlyProvider,
                             ProviderChoice* choice);

}  // namespace plenwick::automation
