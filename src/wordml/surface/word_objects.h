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

// A range: the main story, or one note's story.
struct RangeTarget {
  std::shared_ptr<OpenDocument> document;
  bool isNote = false;
  NoteKind noteKind = NoteKind::Footnote;
  int noteIndex = 0;  // from 1
};
automation::Variant MakeRange(RangeTarget target);
automation::Variant MakeNotes(std::shared_ptr<OpenDocument> document, NoteKind kind);

}  // namespace plenwick::wordml
