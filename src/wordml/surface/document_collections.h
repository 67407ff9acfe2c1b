#pragma once
// What the built-in engine and the Word 97-2003 reader expose alike over their own
// documents: Documents (Open, Count), a document's Footnotes or Endnotes (Count, Item, For Each), one
// note (Range), and the members of a document that only read it. `Format` tells what
// differs between the two:
//   Document, NoteKind (with Footnote and Endnote), and Session, which holds
//     `OpenDocuments<Document> documents`;
//   template <class Object> using Base: the objects' base (a MemberDispatch), whose answer
//     to a member it does not have is the provider's;
//   static void Open(OpenDocumentOf<Document>&, const OpenRequest&, const MemberArgs&);
//   static Variant MakeDocument(std::shared_ptr<Session>, Entry);
//   static Variant MakeMainRange(Entry): the document's Content;
//   static const std::vector<Note>& Notes(Document&, NoteKind): in reference order;
//   static Variant MakeNoteRange(Entry, NoteKind, int32_t index);
// where Entry is std::shared_ptr<OpenDocumentOf<Document>>.

#include <memory>
#include <string>
#include <vector>

#include "automation/member_dispatch.h"
#include "wordml/surface/open_documents.h"

namespace plenwick::wordml {

template <class Format>
class DocumentsObjectOf : public Format::template Base<DocumentsObjectOf<Format>> {
 public:
  using Session = typename Format::Session;
  using Table = automation::MemberTable<DocumentsObjectOf>;

  explicit DocumentsObjectOf(std::shared_ptr<Session> session) : session_(std::move(session)) {}

 protected:
  const Table& Members() const override {
    using automation::MemberArgs;
    using automation::Variant;
    static const Table table =
        Table("Documents")
            .Method("Open", 16,
                    [](DocumentsObjectOf& self, const MemberArgs& args) {
                      auto document = std::make_shared<OpenDocumentOf<typename Format::Document>>();
                      Format::Open(*document, ReadOpenRequest(args), args);
                      self.session_->documents.Add(document);
                      return Format::MakeDocument(self.session_, document);
                    })
            .Property("Count", [](DocumentsObjectOf& self) {
              return Variant(self.session_->documents.count());
            });
    return table;
  }

 private:
  std::shared_ptr<Session> session_;
};

template <class Format>
class NoteObjectOf : public Format::template Base<NoteObjectOf<Format>> {
 public:
  using Entry = std::shared_ptr<OpenDocumentOf<typename Format::Document>>;
  using NoteKind = typename Format::NoteKind;
  using Table = automation::MemberTable<NoteObjectOf>;

  NoteObjectOf(Entry document, NoteKind kind, int32_t index)
      : document_(std::move(document)), kind_(kind), index_(index) {}

 protected:
  const Table& Members() const override {
    using automation::MemberArgs;
    static const Table table =
        Table("Footnote").Property("Range", [](NoteObjectOf& self, const MemberArgs& args) {
          // A closed document, or a note gone, fails here.
          NoteAt(Format::Notes(self.document_->Get(args.member()), self.kind_), self.index_,
                 args.member());
          return Format::MakeNoteRange(self.document_, self.kind_, self.index_);
        });
    return table;
  }
  std::string TypeName() const override {
    return kind_ == NoteKind::Footnote ? "Footnote" : "Endnote";
  }

 private:
  Entry document_;
  NoteKind kind_;
  int32_t index_;  // from 1
};

template <class Format>
class NotesObjectOf : public Format::template Base<NotesObjectOf<Format>> {
 public:
  using Entry = std::shared_ptr<OpenDocumentOf<typename Format::Document>>;
  using NoteKind = typename Format::NoteKind;
  using Table = automation::MemberTable<NotesObjectOf>;

  NotesObjectOf(Entry document, NoteKind kind) : document_(std::move(document)), kind_(kind) {}

  // For Each gives the notes in Item order.
  std::vector<automation::Variant> Enumerate() override {
    const auto& notes = Format::Notes(document_->Get("_NewEnum"), kind_);
    std::vector<automation::Variant> items;
    for (size_t i = 1; i <= notes.size(); ++i) {
      items.emplace_back(std::make_shared<NoteObjectOf<Format>>(document_, kind_,
                                                                static_cast<int32_t>(i)));
    }
    return items;
  }

 protected:
  const Table& Members() const override {
    using automation::MemberArgs;
    using automation::Variant;
    static const Table table =
        Table("Footnotes")
            .Property("Count",
                      [](NotesObjectOf& self, const MemberArgs& args) {
                        return Variant(static_cast<int32_t>(self.Notes(args).size()));
                      })
            .Method("Item", 1, [](NotesObjectOf& self, const MemberArgs& args) {
              const auto& notes = self.Notes(args);
              const int32_t index = args.Required(0, "Index").toInt32();
              NoteAt(notes, index, args.member());
              return Variant(
                  std::make_shared<NoteObjectOf<Format>>(self.document_, self.kind_, index));
            });
    return table;
  }
  std::string TypeName() const override {
    return kind_ == NoteKind::Footnote ? "Footnotes" : "Endnotes";
  }

 private:
  const auto& Notes(const automation::MemberArgs& args) {
    return Format::Notes(document_->Get(args.member()), kind_);
  }

  Entry document_;
  NoteKind kind_;
};

// The base of a document object: the application's session and the document, and the
// members both providers answer alike (Content, Footnotes, Endnotes, FullName), to which
// `Object` adds its own.
template <class Format, class Object>
class DocumentObjectOf : public Format::template Base<Object> {
 public:
  using Entry = std::shared_ptr<OpenDocumentOf<typename Format::Document>>;
  using Session = typename Format::Session;
  using Table = automation::MemberTable<Object>;

  DocumentObjectOf(std::shared_ptr<Session> session, Entry document)
      : session_(std::move(session)), document_(std::move(document)) {}

 protected:
  static Table CommonMembers() {
    using automation::MemberArgs;
    using automation::Variant;
    auto notes = [](typename Format::NoteKind kind) {
      return [kind](Object& self, const MemberArgs& args) {
        self.document_->Get(args.member());
        return Variant(std::make_shared<NotesObjectOf<Format>>(self.document_, kind));
      };
    };
    return Table("Document")
        .Property("Content",
                  [](Object& self, const MemberArgs& args) {
                    self.document_->Get(args.member());
                    return Format::MakeMainRange(self.document_);
                  })
        .Property("Footnotes", notes(Format::NoteKind::Footnote))
        .Property("Endnotes", notes(Format::NoteKind::Endnote))
        .Property("FullName", [](Object& self, const MemberArgs& args) {
          return Variant(self.document_->Get(args.member()).path());
        });
  }

  std::shared_ptr<Session> session_;
  Entry document_;
};

}  // namespace plenwick::wordml
