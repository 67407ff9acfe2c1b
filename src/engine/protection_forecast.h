#pragma once
// Before a run that saves every document with a password: which of its documents are not
// protected now and will be. The provider asked first for the run tells it from the files
// alone, without starting a word processor; one that cannot (Word) leaves it untold. The
// window asks the user with PasswordQuestion before such a run starts.

#include <cstddef>
#include <string>
#include <vector>

namespace plenwick::engine {

struct ProtectionForecast {
  std::string provider;  // the provider asked first for the run; empty when none is registered
  bool told = false;     // false: that provider cannot tell from the files, none was read
  size_t documents = 0;  // the paths that name an existing file (the run skips the others)
  // When told, each document is in one of these.
  size_t willBeProtected = 0;  // not protected now, protected after the run
  size_t protectedNow = 0;
  size_t cannotHold = 0;       // a format without a password (RTF): stays unprotected
  size_t notKnown = 0;         // unreadable, or a kind the provider does not write
};

// The forecast for a run of `progId` over `paths`.
ProtectionForecast ForecastProtection(const std::string& progId,
                                      const std::vector<std::string>& paths);

// The question asked before the run, UTF-8, with the forecast's counts, ending in
// "Start the run?".
std::string PasswordQuestion(const ProtectionForecast& forecast);

}  // namespace plenwick::engine
