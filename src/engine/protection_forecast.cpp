#include "engine/protection_forecast.h"

#include <functional>

#include "automation/provider_registry.h"
#include "util/file_paths.h"

namespace plenwick::engine {

namespace {

std::string Counted(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

const char* IsAre(size_t n) { return n == 1 ? "is" : "are"; }

}  // namespace

ProtectionForecast ForecastProtection(const std::string& progId,
                                      const std::vector<std::string>& paths) {
  using automation::FileProtection;
  ProtectionForecast forecast;
  std::function<FileProtection(const std::string&)> probe;
  if (const auto providers = automation::ProvidersFor(progId); !providers.empty()) {
    forecast.provider = providers.front().name;
    probe = providers.front().extras.fileProtection;
  }
  forecast.told = static_cast<bool>(probe);
  for (const auto& path : paths) {
    if (!util::IsExistingFile(path)) continue;
    ++forecast.documents;
    if (!probe) continue;
    switch (probe(path)) {
      case FileProtection::None: ++forecast.willBeProtected; break;
      case FileProtection::Protected: ++forecast.protectedNow; break;
      case FileProtection::CannotHold: ++forecast.cannotHold; break;
      case FileProtection::NotKnown: ++forecast.notKnown; break;
    }
  }
  return forecast;
}

std::string PasswordQuestion(const ProtectionForecast& forecast) {
  std::string text = "Every document the run saves will be saved with the password.\n";
  const std::string checked = Counted(forecast.documents, "checked document", "checked documents");
  if (!forecast.told) {
    text += (forecast.provider.empty() ? std::string("The word processor") : forecast.provider) +
            " cannot tell before the run which of the " + checked +
            " are protected now: any of them may become protected.\n";
  } else {
    text += "Of the " + checked + ", " + std::to_string(forecast.willBeProtected) + " " +
            IsAre(forecast.willBeProtected) + " not protected now and will be.\n";
    if (forecast.protectedNow > 0) {
      text += Counted(forecast.protectedNow, "document is", "documents are") +
              " protected already.\n";
    }
    if (forecast.cannotHold > 0) {
      text += Counted(forecast.cannotHold, "document", "documents") +
              " cannot hold a password (RTF) and will stay unprotected.\n";
    }
    if (forecast.notKnown > 0) {
      text += "For " + Counted(forecast.notKnown, "document", "documents") +
              " it cannot be told.\n";
    }
  }
  return text + "\nStart the run?";
}

}  // namespace plenwick::engine
