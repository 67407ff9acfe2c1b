#include "wordml/builtin_engine.h"

#include "automation/provider_registry.h"
#include "wordml/surface/word_objects.h"

namespace plenwick::wordml {

void RegisterBuiltInEngine() {
  automation::RegisterProvider("Word.Application", kBuiltInEngineName, 0,
                               [] { return MakeApplication(); }, {/*hasPassword=*/true});
}

}  // namespace plenwick::wordml
