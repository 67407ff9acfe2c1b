#include "wordml/builtin_engine.h"

#include "automation/provider_registry.h"
#include "wordml/package/file_format.h"
#include "wordml/surface/word_objects.h"

namespace plenwick::wordml {

void RegisterBuiltInEngine() {
  automation::ProviderExtras extras;
  extras.hasPassword = true;
  extras.fileProtection = BuiltInFileProtection;
  automation::RegisterProvider("Word.Application", kBuiltInEngineName, 0,
                               [] { return MakeApplication(); }, extras);
}

automation::FileProtection BuiltInFileProtection(const std::string& path) {
  using automation::FileProtection;
  try {
    switch (DetectFileFormat(path).kind) {
      case FileKind::EncryptedPackage: return FileProtection::Protected;
      case FileKind::OoxmlPackage: return FileProtection::None;
      case FileKind::LegacyWord:
      case FileKind::Rtf:
      case FileKind::Odf:
      case FileKind::Other: break;
    }
  } catch (...) {
    // Unreadable: nothing can be told.
  }
  return FileProtection::NotKnown;
}

}  // namespace plenwick::wordml
