// Prints, for each .doc file given, what the built-in Word 97-2003 reader counts: one
// tab-separated line per file with the words and characters (with and without spaces)
// of the main story, the number of footnotes and endnotes, and the words of all notes;
// or the error that stopped the reading.
// Usage: doc_counts [--password TEXT] FILE...
//        doc_counts --text FILE...   counts UTF-8 text files instead (a text export of a
//        document: line ends are taken as paragraph marks).

#include <cstdio>
#include <fstream>
#include <sstream>
#include <cstring>
#include <string>

#include "textstats/word_rules.h"
#include "util/utf8.h"
#include "wordml/msdoc/word97_document.h"

using namespace plenwick;
using wordml::msdoc::Word97Document;
using wordml::msdoc::Word97NoteKind;

int main(int argc, char** argv) {
  std::string password;
  int failed = 0;
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    std::printf("file\twords\tcharacters\tcharacters_with_spaces\n");
    for (int i = 2; i < argc; ++i) {
      std::ifstream in(argv[i], std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      std::u32string text = util::Utf8ToUtf32(bytes.str());
      if (text.size() && text[0] == 0xFEFF) text.erase(0, 1);
      for (auto& c : text) c = c == U'\n' ? U'\r' : c;
      const auto s = textstats::CountStatistics(text);
      std::printf("%s\t%d\t%d\t%d\n", argv[i], s.words, s.characters, s.charactersWithSpaces);
    }
    return 0;
  }
  std::printf("file\twords\tcharacters\tcharacters_with_spaces\tfootnotes\tendnotes\tnote_words\terror\n");
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--password") == 0 && i + 1 < argc) {
      password = argv[++i];
      continue;
    }
    try {
      const auto doc = Word97Document::Open(argv[i], password);
      const auto main = textstats::CountStatistics(doc->MainText());
      int32_t noteWords = 0;
      for (auto kind : {Word97NoteKind::Footnote, Word97NoteKind::Endnote}) {
        for (const auto& note : doc->Notes(kind)) noteWords += textstats::CountStatistics(note).words;
      }
      std::printf("%s\t%d\t%d\t%d\t%zu\t%zu\t%d\t\n", argv[i], main.words, main.characters,
                  main.charactersWithSpaces, doc->Notes(Word97NoteKind::Footnote).size(),
                  doc->Notes(Word97NoteKind::Endnote).size(), noteWords);
    } catch (const std::exception& e) {
      ++failed;
      std::printf("%s\t\t\t\t\t\t\t%s\n", argv[i], e.what());
    }
  }
  return failed ? 1 : 0;
}
