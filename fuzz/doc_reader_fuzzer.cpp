// The Word 97-2003 reader: compound file, FIB, decryption, piece table and note tables,
// and the counting of what it reads. Every input must give text or a Word97Error.
//
// The password is picked by the input's last byte, so that each encrypted seed can carry
// its own. Built by fuzz/CMakeLists.txt as plenwick_fuzzer(doc_reader wordml_msdoc textstats);
// seeds: the corpus's doc/, encrypted/ and malformed/ .doc files.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "textstats/word_rules.h"
#include "wordml/msdoc/word97_document.h"

using plenwick::wordml::msdoc::Word97Document;
using plenwick::wordml::msdoc::Word97Error;
using plenwick::wordml::msdoc::Word97NoteKind;

namespace {

const char* const kPasswords[] = {"Password1234_", "password", "tika", ""};
constexpr size_t kPasswordCount = sizeof kPasswords / sizeof kPasswords[0];

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const char* password = size ? kPasswords[data[size - 1] % kPasswordCount] : "";
  try {
    const auto doc = Word97Document::FromBytes(bytes, password);
    // No story can hold more characters than the file has bytes.
    Check(doc->MainText().size() <= size, "main text within the file");
    const auto main = plenwick::textstats::CountStatistics(doc->MainText());
    Check(main.words >= 0 && main.characters <= main.charactersWithSpaces, "main counts");
    for (auto kind : {Word97NoteKind::Footnote, Word97NoteKind::Endnote}) {
      for (const auto& note : doc->Notes(kind)) {
        Check(note.size() <= size, "note within the file");
        plenwick::textstats::CountStatistics(note);
      }
    }
  } catch (const Word97Error&) {
  }
  return 0;
}
