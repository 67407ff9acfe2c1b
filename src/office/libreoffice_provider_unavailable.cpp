// Stands in for the LibreOffice provider in builds without the LibreOffice SDK.
#include "automation/automation_error.h"
#include "office/libreoffice_provider.h"

namespace plenwick::office {

namespace {
constexpr const char* kNotBuilt = "this program was built without LibreOffice support";
}

bool LibreOfficeAvailable(const OfficeOptions&) { return false; }

bool RegisterLibreOfficeProvider(const OfficeOptions&) { return false; }

automation::Variant CreateLibreOfficeApplication(const OfficeOptions&) {
  throw automation::AutomationError("CreateOleObject", kNotBuilt);
}

OfficeProcessInfo InspectLibreOfficeApplication(const automation::Variant&) {
  throw automation::AutomationError("Inspect", kNotBuilt);
}

}  // namespace plenwick::office
