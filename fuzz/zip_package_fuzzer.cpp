// The zip package reader: the package and its relationships, read the way the built-in
// engine opens a document, then the whole document through WordDocument (statistics with
// notes and text boxes, a save).

#include <exception>
#include <string>

#include "fuzz_support.h"
#include "wordml/document/document_statistics.h"
#include "wordml/document/word_document.h"
#include "wordml/model/formatting.h"
#include "wordml/package/relationships.h"
#include "wordml/package/zip_package.h"
#include "wordml/xml/xml_part.h"

using namespace plenwick::wordml;
using plenwick::fuzz::AsText;

namespace {

// Reads every part the main part refers to, as the engine would on demand.
void ReadPackage(std::string_view bytes) {
  PackageLimits limits;
  limits.maxPartSize = 8 << 20;
  limits.maxExpandedTotal = 16 << 20;
  ZipPackage package{std::string(bytes), limits};
  const auto packageRels = ReadRelationships(package, "");
  const Relationship* office = FindByType(packageRels, "officeDocument");
  if (!office || !package.Has(office->target)) return;
  pugi::xml_document main;
  const std::string mainXml = package.Read(office->target);
  ParseXmlPart(main, mainXml, office->target);
  for (const Relationship& r : ReadRelationships(package, office->target)) {
    if (r.target.empty() || !package.Has(r.target)) continue;
    const std::string content = package.Read(r.target);
    if (r.target.size() > 4 && r.target.compare(r.target.size() - 4, 4, ".xml") == 0) {
      pugi::xml_document part;
      try {
        ParseXmlPart(part, content, r.target);
      } catch (const PackageError&) {
      }
    }
  }
  // A save keeps every other part and the written part reads back as it was given.
  const std::string written = WriteXmlPart(main);
  package.Replace(office->target, written);
  const std::string saved = package.Save();
  ZipPackage reopened{saved};
  PLENWICK_FUZZ_CHECK(reopened.Has(office->target));
  PLENWICK_FUZZ_CHECK(reopened.Read(office->target) == written);
}

void OpenDocument(std::string_view bytes) {
  static const plenwick::fuzz::ScratchFile input(".docx");
  static const plenwick::fuzz::ScratchFile output(".out.docx");
  auto doc = WordDocument::Open(input.Write(bytes), "password");
  const std::u32string text = DocumentText(*doc, true);
  for (int32_t s : {wdStatisticWords, wdStatisticCharacters, wdStatisticCharactersWithSpaces,
                    wdStatisticParagraphs, wdStatisticFarEastCharacters}) {
    PLENWICK_FUZZ_CHECK(Statistic(text, s) >= 0);
  }
  const StyleSheet& styles = doc->Styles();
  EffectiveFormat(doc->names(), doc->Body(), styles);
  doc->MarkChanged();
  doc->SaveAs(output.path(), "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = AsText(data, size);
  try {
    ReadPackage(bytes);
  } catch (const PackageError&) {
  }
  try {
    OpenDocument(bytes);
  } catch (const std::runtime_error&) {
    // Every refusal is a runtime_error with the user's message (DocumentError,
    // PackageError, the encryption errors).
  }
  return 0;
}
