// The RTF reader: groups, destinations, control words, \uN with \ucN, \'hh in every code
// page, \bin, notes, and the counting of what it reads. Every input must give text or a
// ReadError, within bounds: no story longer than the input.
//
// Built by fuzz/CMakeLists.txt as plenwick_fuzzer(rtf_reader wordml_rtf textstats); seeds:
// the corpus's rtf/ files.

#include <cstdint>

#include "fuzz_support.h"
#include "textstats/word_rules.h"
#include "wordml/reader/read_error.h"
#include "wordml/rtf/rtf_text.h"

using plenwick::wordml::reader::NoteKind;
using plenwick::wordml::reader::ReadError;
using plenwick::wordml::reader::TextDocument;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextDocument doc;
  try {
    plenwick::wordml::rtf::ReadRtfText(plenwick::fuzz::AsText(data, size), doc);
  } catch (const ReadError&) {
    return 0;
  }
  // Every character read stands for at least one byte of the file.
  PLENWICK_FUZZ_CHECK(doc.MainText().size() <= size);
  const auto main = plenwick::textstats::CountStatistics(doc.MainText());
  PLENWICK_FUZZ_CHECK(main.words >= 0 && main.characters <= main.charactersWithSpaces);
  for (NoteKind kind : {NoteKind::Footnote, NoteKind::Endnote}) {
    for (const auto& note : doc.Notes(kind)) {
      PLENWICK_FUZZ_CHECK(note.size() <= size);
      plenwick::textstats::CountStatistics(note);
    }
  }
  return 0;
}
