#include "providers/register_providers.h"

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

void RegisterDefaultProviders() {
#ifdef PLENWICK_HAVE_WORDML
  wordml::RegisterBuiltInEngine();
  wordml::msdoc::RegisterWord97Reader();
  wordml::rtf::RegisterRtfReader();
  wordml::odt::RegisterOdtReader();
#endif
#ifdef PLENWICK_HAVE_OFFICE
  office::RegisterLibreOfficeProvider();
  RegisterRoutingProvider();
#endif
#ifdef PLENWICK_HAVE_COM
  com::RegisterComProvider();
#endif
}

}  // namespace plenwick::providers
