#pragma once
// One open word-processing document: its package, the parts read so far and what changed.
// Parts are read only when something needs them; a save writes back only changed parts.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "util/file_stamp.h"
#include "wordml/model/formatting.h"
#include "wordml/model/wml_names.h"
#include "wordml/package/relationships.h"
#include "wordml/package/zip_package.h"
#include "wordml/xml/xml_tree.h"

namespace plenwick::wordml {

// The document cannot be opened; what() is the message a user is shown.
class DocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class NoteKind { Footnote, Endnote };

// A part that holds stories besides the main one: a header, a footer or the comments.
struct StoryPart {
  std::string name;  // the part name in the package
  pugi::xml_document doc;
  WmlNames names;
};

class WordDocument {
 public:
  // Opens a document. `password` is used only when the file is an encrypted package.
  static std::unique_ptr<WordDocument> Open(const std::string& path, const std::string& password);

  const std::string& path() const { return path_; }
  bool wasEncrypted() const { return wasEncrypted_; }

  const WmlNames& names() const { return names_; }
  pugi::xml_node Body() const { return body_; }
  const StyleSheet& Styles();

  // The notes the main story refers to, in the order of their references; separator
  // notes are not among them, nothing refers to them.
  const std::vector<pugi::xml_node>& ReferencedNotes(NoteKind kind);
  const WmlNames& NoteNames(NoteKind kind);

  // Records that the main document part changed and must be written at the next save.
  void MarkChanged() {
    mainChanged_ = true;
    footnotes_.referenced.reset();
    endnotes_.referenced.reset();
  }

  // The part a relationship of the main part names ("rId7"), loaded on first use; null
  // when there is no such relationship or part.
  StoryPart* RelatedPart(const std::string& relationshipId);
  // The first part of a relationship type ("comments"), loaded on first use, or null.
  StoryPart* PartOfType(std::string_view typeSuffix);
  // The names the notes part of `kind` uses; the part is loaded with them.
  pugi::xml_node NotesRoot(NoteKind kind) { return Notes(kind).doc.document_element(); }

  // Records that the part holding `node` changed and must be written at the next save.
  void MarkChangedAt(const pugi::xml_node& node);

  // Writes the document to `path` in the format it was opened in, encrypted with
  // `password` when that is not empty. The file is replaced atomically. Saving over its
  // own file a document whose parts and protection are as they were read writes nothing,
  // so that neither the bytes nor the modification time change; a file another program
  // changed or removed since it was read is never overwritten.
  void SaveAs(const std::string& path, const std::string& password);

 private:
  WordDocument() = default;
  void Load(std::string packageBytes);
  struct NotesPart {
    bool loaded = false;
    std::string name;
    bool changed = false;
    pugi::xml_document doc;
    WmlNames names;
    std::unordered_map<std::string, pugi::xml_node> byId;  // normal notes only
    std::optional<std::vector<pugi::xml_node>> referenced;
  };
  NotesPart& Notes(NoteKind kind);

  std::string path_;
  std::string original_;  // the file's bytes, written back as they are when nothing changed
  bool wasEncrypted_ = false;
  std::string openPassword_;  // the password that decrypted it, when it was encrypted
  util::FileStamp stamp_;     // the version of the file that was read (or last written)
  std::unique_ptr<ZipPackage> package_;
  std::string mainPart_;
  std::vector<Relationship> mainRels_;
  pugi::xml_document main_;
  WmlNames names_;
  pugi::xml_node body_;
  bool mainChanged_ = false;
  pugi::xml_document stylesPart_;
  std::optional<StyleSheet> styles_;
  NotesPart footnotes_, endnotes_;
  std::unordered_map<std::string, std::unique_ptr<StoryPart>> storyParts_;  // by part name
  std::vector<std::string> changedParts_;
};

}  // namespace plenwick::wordml
