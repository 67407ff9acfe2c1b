#include "providers/register_providers.h"

#include "automation/engine_choice.h"

#ifdef PLENWICK_HAVE_WORDML
#include "wordml/builtin_engine.h"
#include "wordml/msdoc/word97_reader.h"
#include "wordml/odt/odt_reader.h"
#include "wordml/rtf/rtf_reader.h"
#endif
#ifdef PLENWICK_HAVE_OFFICE
#include "office/libreoffice_provider.h"
#include "providers/routing_application.h"
#endif
#ifdef PLENWICK_HAVE_COM
#include "com/com_provider.h"
#endif

namespace plenwick::providers {

using automation::EngineChoice;

void RegisterDefaultProviders() {
  automation::ClearEngineTargets();
#ifdef PLENWICK_HAVE_WORDML
  wordml::RegisterBuiltInEngine();
  wordml::msdoc::RegisterWord97Reader();
  wordml::rtf::RegisterRtfReader();
  wordml::odt::RegisterOdtReader();
  automation::SetEngineTarget(EngineChoice::BuiltIn, {"Word.Application", wordml::kBuiltInEngineName});
#endif
#ifdef PLENWICK_HAVE_OFFICE
  if (office::RegisterLibreOfficeProvider()) {
    automation::SetEngineTarget(EngineChoice::LibreOffice, {office::kOfficeProgId, {}});
  }
  RegisterRoutingProvider();
#ifdef PLENWICK_HAVE_WORDML
  RegisterBuiltInOnlyProvider();
  automation::SetEngineTarget(EngineChoice::BuiltIn, {kBuiltInOnlyProgId, {}});
#endif
#endif
#ifdef PLENWICK_HAVE_COM
  if (com::RegisterComProvider()) {
    automation::SetEngineTarget(EngineChoice::Word, {"Word.Application", com::kProviderName});
  }
#endif
}

}  // namespace plenwick::providers
