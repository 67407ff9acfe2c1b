#include "wordml/rtf/rtf_reader.h"

#include "automation/provider_registry.h"
#include "wordml/reader/open_text_document.h"
#include "wordml/reader/reader_surface.h"
#include "wordml/rtf/rtf_text.h"

namespace plenwick::wordml::rtf {

namespace {

struct RtfTraits {
  using Document = reader::TextDocument;
  using NoteKind = reader::NoteKind;
  static constexpr const char* kFormatName = "RTF";
  static constexpr const char* kReaderName = kRtfReaderName;
  static constexpr int32_t kSaveFormat = automation::word::wdFormatRTF;

  // RTF holds no password: any given is not needed and not checked, as Word does.
  static std::unique_ptr<Document> Open(const std::string& path, const std::string&,
                                        const std::string& member) {
    return reader::OpenTextDocument(path, member, ReadRtfText);
  }
};

}  // namespace

automation::Variant CreateRtfReaderApplication() {
  return reader::ReaderSurface<RtfTraits>::CreateApplication();
}

void RegisterRtfReader() {
  automation::RegisterProvider(kRtfReaderProgId, kRtfReaderName, 0,
                               [] { return CreateRtfReaderApplication(); });
}

}  // namespace plenwick::wordml::rtf
