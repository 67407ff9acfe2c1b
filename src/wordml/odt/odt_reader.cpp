#include "wordml/odt/odt_reader.h"

#include "automation/provider_registry.h"
#include "wordml/odt/odt_text.h"
#include "wordml/reader/open_text_document.h"
#include "wordml/reader/reader_surface.h"

namespace plenwick::wordml::odt {

namespace {

struct OdtTraits {
  using Document = reader::TextDocument;
  using NoteKind = reader::NoteKind;
  static constexpr const char* kFormatName = "OpenDocument text";
  static constexpr const char* kReaderName = kOdtReaderName;
  static constexpr int32_t kSaveFormat = automation::word::wdFormatOpenDocumentText;

  // An encrypted file is for a provider that decrypts it; the reader opens only files
  // without a password, so a password given is not checked.
  static std::unique_ptr<Document> Open(const std::string& path, const std::string&,
                                        const std::string& member) {
    return reader::OpenTextDocument(path, member, ReadOdtText);
  }
};

}  // namespace

automation::Variant CreateOdtReaderApplication() {
  return reader::ReaderSurface<OdtTraits>::CreateApplication();
}

void RegisterOdtReader() {
  automation::RegisterProvider(kOdtReaderProgId, kOdtReaderName, 0,
                               [] { return CreateOdtReaderApplication(); });
}

}  // namespace plenwick::wordml::odt
