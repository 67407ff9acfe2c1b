#pragma once
// Factories of the objects of the built-in engine's Word surface.

#include <memory>

#include "automation/variant.h"
#include "wordml/document/word_document.h"
#include "wordml/surface/session.h"

namespace plenwick::wordml {

automation::Variant MakeApplication();
automation::Variant MakeDocuments(std::shared_ptr<Session> session);
automation::Variant MakeDocument(std::shared_ptr<Session> session,
                                 std::shared_ptr<OpenDocument> document);
automation::Variant MakeSelection(std::shared_ptr<Session> session);
automation::Variant MakeFind(std::shared_ptr<Session> session);

// One story range of StoryRanges: the index-th range (from 0) of the story type's
// NextStoryRange chain.
struct StoryScope {
  std::shared_ptr<OpenDocument> document;
  int type = 1;
  size_t index = 0;
};
// A Find that replaces within one story range, with the session's find settings.
automation::Variant MakeFind(std::shared_ptr<Session> session, StoryScope scope);
automation::Variant MakeStoryRanges(std::shared_ptr<Session> session,
                                    std::shared_ptr<OpenDocument> document);

// A range: the main story, or one note's story.
struct RangeTarget {
  std::shared_ptr<OpenDocument> document;
  bool isNote = false;
  NoteKind noteKind = NoteKind::Footnote;
  int noteIndex = 0;  // from 1
};
automation::Variant MakeRange(RangeTarget target);

}  // namespace plenwick::wordml
