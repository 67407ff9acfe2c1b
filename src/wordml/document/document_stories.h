#pragma once
// The stories of a document by Word's story types, as StoryRanges and NextStoryRange
// present them: the main text, the notes, the comments, the text boxes, and the headers and
// footers of each kind, one range per distinct part in section order.

#include <vector>

#include "automation/word_constants.h"
#include "wordml/document/word_document.h"
#include "wordml/xml/xml_tree.h"

namespace plenwick::wordml {

using namespace automation::word;

// The last of Word's story types (WdStoryType).
constexpr int kLastStoryType = wdFirstPageFooterStory;

// One root of a story range: a replace runs on `node` (with the names of its part) and,
// the same way, on each copy, so that the two forms of a text box keep the same text.
struct StoryRoot {
  pugi::xml_node node;
  const WmlNames* names;
  std::vector<pugi::xml_node> copies;  // the text box again in mc:Fallback
};

// One story range: the footnotes story holds every note, a header range one part.
using StoryRangeRoots = std::vector<StoryRoot>;

// The ranges of `type` in NextStoryRange order; empty when the document has no such story.
// The main text story is always there.
std::vector<StoryRangeRoots> StoryChain(WordDocument& doc, int type);

}  // namespace plenwick::wordml
