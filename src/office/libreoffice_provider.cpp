#include "office/libreoffice_provider.h"

#include <unistd.h>

#include "automation/automation_error.h"
#include "automation/provider_registry.h"
#include "automation/time_limits.h"
#include "office/libreoffice_application.h"

namespace plenwick::office {

bool LibreOfficeAvailable(const OfficeOptions& options) {
  return access((options.programDir + "/soffice.bin").c_str(), X_OK) == 0 &&
         access((options.programDir + "/fundamentalrc").c_str(), R_OK) == 0;
}

automation::Variant CreateLibreOfficeApplication(const OfficeOptions& given) {
  OfficeOptions options = given;
  if (const int seconds = automation::CurrentTimeLimits().documentSeconds; seconds > 0) {
    options.documentSeconds = seconds;
  }
  if (!LibreOfficeAvailable(options)) {
    throw automation::AutomationError("CreateOleObject", "LibreOffice is not installed (" +
                                                             options.programDir + ")");
  }
  // The office itself starts at the first document.
  return automation::Variant(std::make_shared<OfficeApplication>(options));
}

bool RegisterLibreOfficeProvider(const OfficeOptions& options) {
  if (!LibreOfficeAvailable(options)) return false;
  automation::RegisterProvider(kOfficeProgId, "LibreOffice", 0,
                               [options] { return CreateLibreOfficeApplication(options); });
  return true;
}

OfficeProcessInfo InspectLibreOfficeApplication(const automation::Variant& application) {
  auto* office = dynamic_cast<OfficeApplication*>(application.objectValue().get());
  if (!office) throw automation::AutomationError("Inspect", "not a LibreOffice application");
  return office->Info();
}

}  // namespace plenwick::office
