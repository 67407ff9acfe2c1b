// The OpenDocument text reader: the package (mimetype, manifest, encryption), content.xml
// and its walk (paragraphs, lists, tables, notes, fields, tracked changes, text:s), and
// the counting of what it reads. Every input must give text or a ReadError.
//
// An input that starts with "PK" is a whole package; any other is content.xml, put into a
// package of its own, so that the fuzzer works on the XML rather than on zip headers.
// Built by fuzz/CMakeLists.txt as plenwick_fuzzer(odt_reader wordml_odt wordml textstats);
// seeds: the corpus's odt/ files and their content.xml.

#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "textstats/word_rules.h"
#include "wordml/odt/odt_text.h"
#include "wordml/package/zip_package.h"
#include "wordml/reader/read_error.h"

using plenwick::wordml::reader::NoteKind;
using plenwick::wordml::reader::ReadError;
using plenwick::wordml::reader::TextDocument;

namespace {

std::string PackageOf(std::string content) {
  // An empty zip archive: its end-of-central-directory record alone.
  static const std::string kEmpty = std::string("PK\x05\x06", 4) + std::string(18, '\0');
  plenwick::wordml::ZipPackage package(kEmpty);
  package.Replace("mimetype", "application/vnd.oasis.opendocument.text");
  package.Replace("content.xml", std::move(content));
  return package.Save();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = plenwick::fuzz::AsText(data, size);
  const std::string bytes = input.substr(0, 2) == "PK" ? std::string(input) : PackageOf(std::string(input));
  TextDocument doc;
  try {
    plenwick::wordml::odt::ReadOdtText(bytes, doc);
  } catch (const ReadError&) {
    return 0;
  }
  const auto main = plenwick::textstats::CountStatistics(doc.MainText());
  PLENWICK_FUZZ_CHECK(main.words >= 0 && main.characters <= main.charactersWithSpaces);
  for (NoteKind kind : {NoteKind::Footnote, NoteKind::Endnote}) {
    for (const auto& note : doc.Notes(kind)) plenwick::textstats::CountStatistics(note);
  }
  return 0;
}
