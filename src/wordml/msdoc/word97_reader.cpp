#include "wordml/msdoc/word97_reader.h"

#include <memory>
#include <string>

#include "automation/provider_registry.h"
#include "wordml/msdoc/word97_document.h"
#include "wordml/reader/reader_surface.h"

namespace plenwick::wordml::msdoc {

namespace {

struct Word97Traits {
  using Document = Word97Document;
  using NoteKind = Word97NoteKind;
  static constexpr const char* kFormatName = "Word 97-2003";
  static constexpr const char* kReaderName = kWord97ReaderName;
  static constexpr int32_t kSaveFormat = automation::word::wdFormatDocument;

  static std::unique_ptr<Word97Document> Open(const std::string& path, const std::string& password,
                                              const std::string& member) {
    try {
      return Word97Document::Open(path, password);
    } catch (const Word97Error& e) {
      // A kind of file the reader does not read is for a provider that reads more.
      throw automation::AutomationError(member, e.what(),
                                        e.kind() == Word97Error::Kind::Unsupported
                                            ? automation::kNeedsEditingProvider
                                            : automation::kException);
    }
  }
};

}  // namespace

automation::Variant CreateWord97ReaderApplication() {
  return reader::ReaderSurface<Word97Traits>::CreateApplication();
}

void RegisterWord97Reader() {
  automation::RegisterProvider(kWord97ReaderProgId, kWord97ReaderName, 0,
                               [] { return CreateWord97ReaderApplication(); });
}

}  // namespace plenwick::wordml::msdoc
