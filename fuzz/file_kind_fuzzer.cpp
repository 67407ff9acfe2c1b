// File-kind sniffing: how the routing application tells a Word 97-2003, RTF or
// OpenDocument file from the rest (from the file), and how the built-in engine names what
// a file is (from its bytes). Both must agree on the kinds they share. The password
// forecast of both (read before a run) must agree with the kind too.

#include <string>

#include "fuzz_support.h"
#include "office/document_kind.h"
#include "providers/routing_application.h"
#include "wordml/builtin_engine.h"
#include "wordml/package/file_format.h"

using namespace plenwick;
using plenwick::fuzz::AsText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::ScratchFile file(".bin");
  const std::string_view bytes = AsText(data, size);

  const wordml::FileFormat format = wordml::DetectFormat(bytes);
  PLENWICK_FUZZ_CHECK(!format.description.empty());

  const std::string& path = file.Write(bytes);
  const office::DocumentKind kind = office::SniffDocumentKind(path);
  office::IsPasswordProtected(path, kind);
  PLENWICK_FUZZ_CHECK(wordml::DetectFileFormat(path).kind == format.kind);
  if (kind == office::DocumentKind::Rtf) PLENWICK_FUZZ_CHECK(format.kind == wordml::FileKind::Rtf);

  using automation::FileProtection;
  const FileProtection builtin = wordml::BuiltInFileProtection(path);
  PLENWICK_FUZZ_CHECK((builtin == FileProtection::Protected) ==
                      (format.kind == wordml::FileKind::EncryptedPackage));
  PLENWICK_FUZZ_CHECK((builtin == FileProtection::None) ==
                      (format.kind == wordml::FileKind::OoxmlPackage));
  const FileProtection routed = providers::RoutedFileProtection(path);
  if (kind == office::DocumentKind::Rtf) PLENWICK_FUZZ_CHECK(routed == FileProtection::CannotHold);
  return 0;
}
