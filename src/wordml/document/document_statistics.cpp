#include "wordml/document/document_statistics.h"

#include <stdexcept>

#include "textstats/word_rules.h"
#include "wordml/model/story.h"

namespace plenwick::wordml {

namespace {

// Appends a story and the text boxes in it (only their primary copy), each as a separate
// stretch of text.
void AppendStory(const WmlNames& w, const pugi::xml_node& root, bool withTextBoxes,
                 std::u32string& out) {
  std::vector<pugi::xml_node> pending{root};
  while (!pending.empty()) {
    const pugi::xml_node next = pending.back();
    pending.pop_back();
    Story story = ReadStory(w, next);
    if (!out.empty() && out.back() != kParagraphMark) out.push_back(kParagraphMark);
    out += story.text;
    if (withTextBoxes) pending.insert(pending.end(), story.textBoxes.rbegin(), story.textBoxes.rend());
  }
}

}  // namespace

std::u32string DocumentText(WordDocument& doc, bool includeSubdocuments) {
  std::u32string text;
  AppendStory(doc.names(), doc.Body(), includeSubdocuments, text);
  if (includeSubdocuments) {
    for (NoteKind kind : {NoteKind::Footnote, NoteKind::Endnote}) {
      for (const pugi::xml_node& note : doc.ReferencedNotes(kind)) {
        AppendStory(doc.NoteNames(kind), note, true, text);
      }
    }
  }
  return text;
}

std::u32string NoteText(WordDocument& doc, NoteKind kind, const pugi::xml_node& note) {
  std::u32string text;
  AppendStory(doc.NoteNames(kind), note, false, text);
  return text;
}

int32_t Statistic(std::u32string_view text, int32_t statistic) {
  const textstats::Statistics s = textstats::CountStatistics(text);
  switch (statistic) {
    case wdStatisticWords: return s.words;
    case wdStatisticCharacters: return s.characters;
    case wdStatisticCharactersWithSpaces: return s.charactersWithSpaces;
    case wdStatisticParagraphs: return s.paragraphs;
    case wdStatisticFarEastCharacters: return s.farEastCharacters;
    case wdStatisticLines:
    case wdStatisticPages:
      throw std::runtime_error(
          "Lines and pages need page layout, which the built-in engine does not do");
    default: throw std::runtime_error("The statistic " + std::to_string(statistic) + " does not exist");
  }
}

}  // namespace plenwick::wordml
