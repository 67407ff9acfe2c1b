#include "wordml/builtin_engine.h"

#include <fstream>

#include "automation/provider_registry.h"
#include "util/file_paths.h"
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
    // A zip package is told by its first bytes; only a compound file needs its
    // directory, which may lie anywhere in the file.
    std::string head(4096, '\0');
    {
      std::ifstream in(util::PathFromUtf8(path), std::ios::binary);
      if (!in) return FileProtection::NotKnown;
      in.read(head.data(), static_cast<std::streamsize>(head.size()));
      head.resize(static_cast<size_t>(in.gcount()));
    }
    FileFormat format = DetectFormat(head);
    if (head.rfind("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 0) == 0) format = DetectFileFormat(path);
    switch (format.kind) {
      case FileKind::EncryptedPackage: return FileProtection::Protected;
      case FileKind::OoxmlPackage: return FileProtection::None;
      case FileKind::LegacyWord:
      case FileKind::Rtf:
      case FileKind::Odf:
      case FileKind::Other: break;
    }
  } catch (...) {
    // Unreadable, or too large to be opened at all.
  }
  return FileProtection::NotKnown;
}

}  // namespace plenwick::wordml
