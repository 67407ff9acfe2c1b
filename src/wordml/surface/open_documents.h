#pragma once
// What the built-in engine's and the Word 97-2003 reader's application objects share,
// whatever format their documents are in: the documents open (the last one active), a
// closed document's members failing, Documents.Open's arguments and a note's index.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/invoke_errors.h"
#include "automation/member_args.h"

namespace plenwick::wordml {

template <class Document>
struct OpenDocumentOf {
  std::unique_ptr<Document> doc;  // null once closed
  std::string password;           // the password the next save encrypts with

  // The document; raises for a member of one that is closed.
  Document& Get(const std::string& member) const {
    if (!doc) automation::Fail(member, "The object has been deleted: the document is closed");
    return *doc;
  }
};

template <class Document>
class OpenDocuments {
 public:
  using Entry = std::shared_ptr<OpenDocumentOf<Document>>;

  const std::vector<Entry>& all() const { return entries_; }
  int32_t count() const { return static_cast<int32_t>(entries_.size()); }
  void Add(Entry document) { entries_.push_back(std::move(document)); }
  void Forget(const Entry& document) {
    entries_.erase(std::remove(entries_.begin(), entries_.end(), document), entries_.end());
  }

  // The active document: the one opened last. Raises when none is open.
  const Entry& Active(const std::string& member) const {
    if (entries_.empty()) {
      automation::Fail(member, "This command is not available because no document is open");
    }
    return entries_.back();
  }

  // Application.Quit: `beforeClose` (a save, say) and then the close of each document.
  template <class BeforeClose>
  void CloseAll(BeforeClose beforeClose) {
    for (const Entry& entry : entries_) {
      beforeClose(*entry);
      entry->doc.reset();
    }
    entries_.clear();
  }

 private:
  std::vector<Entry> entries_;
};

// Documents.Open's arguments: FileName, and the password at position 1 or by name.
struct OpenRequest {
  std::string path;
  const automation::Variant* password;  // null when not given
};

inline OpenRequest ReadOpenRequest(const automation::MemberArgs& args) {
  return {args.Required(0, "FileName").toString(), args.Find(1, "PasswordDocument")};
}

// The note at `index` (from 1) of a document's notes; raises for one that does not exist.
template <class Note>
const Note& NoteAt(const std::vector<Note>& notes, int32_t index, const std::string& member) {
  if (index < 1 || index > static_cast<int32_t>(notes.size())) {
    automation::Fail(member, "The requested member of the collection does not exist");
  }
  return notes[static_cast<size_t>(index - 1)];
}

}  // namespace plenwick::wordml
