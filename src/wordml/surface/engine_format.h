#pragma once
// The built-in engine's side of what it shares with the Word 97-2003 reader
// (document_collections.h): WordprocessingML packages, written back when saved.

#include <memory>
#include <string>
#include <vector>

#include "wordml/surface/document_collections.h"
#include "wordml/surface/surface_object.h"
#include "wordml/surface/word_objects.h"

namespace plenwick::wordml {

struct EngineFormat {
  using Document = WordDocument;
  using NoteKind = wordml::NoteKind;
  using Session = wordml::Session;
  template <class Object>
  using Base = SurfaceObject<Object>;

  static void Open(OpenDocument& into, const OpenRequest& request, const MemberArgs&) {
    into.doc = WordDocument::Open(request.path,
                                  request.password ? request.password->toString() : std::string());
    // A protected document keeps its password when it is saved, as in Word.
    if (into.doc->wasEncrypted() && request.password) into.password = request.password->toString();
  }
  static Variant MakeDocument(std::shared_ptr<Session> session,
                              std::shared_ptr<OpenDocument> document) {
    return wordml::MakeDocument(std::move(session), std::move(document));
  }
  static Variant MakeMainRange(std::shared_ptr<OpenDocument> document) {
    return MakeRange(RangeTarget{std::move(document)});
  }
  static const std::vector<pugi::xml_node>& Notes(WordDocument& doc, NoteKind kind) {
    return doc.ReferencedNotes(kind);
  }
  static Variant MakeNoteRange(std::shared_ptr<OpenDocument> document, NoteKind kind,
                               int32_t index) {
    return MakeRange(RangeTarget{std::move(document), true, kind, index});
  }
};

}  // namespace plenwick::wordml
