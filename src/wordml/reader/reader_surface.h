#pragma once
// The application object of a built-in reader: it opens documents of one format and
// answers the members that only read them (statistics, notes, text). Every other call
// raises automation::kNeedsEditingProvider, so that the routing application can hand the
// document to a provider that writes.
//
// `Traits` tells the format:
//   Document: path(), password(), MainText(), Notes(NoteKind) (each note's text without
//     its mark, in the order of the references); NoteKind with Footnote and Endnote;
//   static constexpr const char* kFormatName ("Word 97-2003") and kReaderName;
//   static constexpr int32_t kSaveFormat: the WdSaveFormat that keeps the file's format;
//   static std::unique_ptr<Document> Open(const std::string& path,
//       const std::string& password, const std::string& member): raises AutomationError,
//       with kNeedsEditingProvider for a file of a kind the reader does not read.
// Instantiated once per reader, in that reader's own source file.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/automation_error.h"
#include "automation/member_dispatch.h"
#include "automation/word_constants.h"
#include "textstats/word_rules.h"
#include "util/utf8.h"
#include "wordml/surface/document_collections.h"

namespace plenwick::wordml::reader {

template <class Traits>
struct ReaderSurface {
  using Document = typename Traits::Document;
  using NoteKind = typename Traits::NoteKind;
  using OpenDocument = OpenDocumentOf<Document>;
  using Variant = automation::Variant;
  using MemberArgs = automation::MemberArgs;
  using CallKind = automation::CallKind;

  [[noreturn]] static void NeedsEditing(const std::string& member) {
    throw automation::AutomationError(member,
                                      member + " needs a word processor that writes " +
                                          Traits::kFormatName +
                                          " documents; the built-in reader only reads them",
                                      automation::kNeedsEditingProvider);
  }

  static int32_t Statistic(std::u32string_view text, int32_t statistic) {
    using namespace automation::word;
    const textstats::Statistics s = textstats::CountStatistics(text);
    switch (statistic) {
      case wdStatisticWords: return s.words;
      case wdStatisticCharacters: return s.characters;
      case wdStatisticParagraphs: return s.paragraphs;
      case wdStatisticCharactersWithSpaces: return s.charactersWithSpaces;
      case wdStatisticFarEastCharacters: return s.farEastCharacters;
      default: break;
    }
    // Lines and pages need page layout; a word processor that has it answers them.
    NeedsEditing("ComputeStatistics");
  }

  struct Session {
    bool visible = false;
    OpenDocuments<Document> documents;
  };

  // The base of the reader's objects: a member they do not have (or cannot answer without
  // changing the document) needs a provider that writes.
  template <class Object>
  class ReaderObject : public automation::MemberDispatch<Object> {
   protected:
    [[noreturn]] void Unknown(const std::string& member, CallKind) const override {
      NeedsEditing(member);
    }
    // For Each is left to a provider that has every collection, not only the ones the
    // reader answers by Count and Item.
    [[noreturn]] std::vector<Variant> Enumerate() override { NeedsEditing("_NewEnum"); }
  };

  // The main story (noteIndex 0) or one note.
  struct Story {
    std::shared_ptr<OpenDocument> document;
    NoteKind kind = NoteKind::Footnote;
    int32_t noteIndex = 0;  // from 1

    const std::u32string& Text(const std::string& member) const {
      const Document& doc = document->Get(member);
      if (noteIndex == 0) return doc.MainText();
      return NoteAt(doc.Notes(kind), noteIndex, member);
    }
  };

  class RangeObject : public ReaderObject<RangeObject> {
   public:
    using Table = automation::MemberTable<RangeObject>;
    explicit RangeObject(Story story) : story_(std::move(story)) {}

   protected:
    const Table& Members() const override {
      static const Table table =
          Table("Range")
              .Method("ComputeStatistics", 1,
                      [](RangeObject& self, const MemberArgs& args) {
                        const int32_t statistic = args.Required(0, "Statistic").toInt32();
                        return Variant(Statistic(self.story_.Text(args.member()), statistic));
                      })
              .Property("Text", [](RangeObject& self, const MemberArgs& args) {
                return Variant(util::Utf32ToUtf8(self.story_.Text(args.member())));
              });
      return table;
    }

   private:
    Story story_;
  };

  // What the reader shares with the built-in engine (document_collections.h).
  struct Format {
    using Document = typename Traits::Document;
    using NoteKind = typename Traits::NoteKind;
    using Session = typename ReaderSurface::Session;
    template <class Object>
    using Base = ReaderObject<Object>;

    static void Open(OpenDocument& into, const OpenRequest& request, const MemberArgs& args) {
      into.doc = Traits::Open(request.path,
                              request.password ? request.password->toString() : std::string(),
                              args.member());
    }
    static Variant MakeDocument(std::shared_ptr<Session> session,
                                std::shared_ptr<OpenDocument> document);
    static Variant MakeMainRange(std::shared_ptr<OpenDocument> document) {
      return Variant(std::make_shared<RangeObject>(Story{std::move(document)}));
    }
    static const auto& Notes(const Document& doc, NoteKind kind) { return doc.Notes(kind); }
    static Variant MakeNoteRange(std::shared_ptr<OpenDocument> document, NoteKind kind,
                                 int32_t index) {
      return Variant(std::make_shared<RangeObject>(Story{std::move(document), kind, index}));
    }
  };

  static bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
  }

  class DocumentObject : public DocumentObjectOf<Format, DocumentObject> {
    using Base = DocumentObjectOf<Format, DocumentObject>;

   public:
    using Base::Base;
    using Table = typename Base::Table;

   protected:
    const Table& Members() const override {
      using Self = DocumentObject;
      static const Table table =
          Base::CommonMembers()
              .PutOnly("Password",
                       [](Self& self, const Variant& value) {
                         // The protection the file has is kept as it is; any other is a change.
                         if (value.toString() != self.document_->Get("Password").password()) {
                           NeedsEditing("Password");
                         }
                       })
              .Method("ComputeStatistics", 2, &Self::ComputeStatistics)
              .Method("SaveAs", 16, &Self::SaveAs)
              .Method("SaveAs2", 17, &Self::SaveAs)
              .Method("Save", 2,
                      [](Self& self, const MemberArgs& args) {
                        self.document_->Get(args.member());
                        return Variant();
                      })
              .Method("Close", 3,
                      [](Self& self, const MemberArgs& args) {
                        // Whatever SaveChanges says: there is nothing to save.
                        self.document_->Get(args.member());
                        self.document_->doc.reset();
                        self.session_->documents.Forget(self.document_);
                        return Variant();
                      })
              .Property("Name", [](Self& self, const MemberArgs& args) {
                return Variant(std::filesystem::path(self.document_->Get(args.member()).path())
                                   .filename()
                                   .string());
              });
      return table;
    }

   private:
    Variant ComputeStatistics(const MemberArgs& args) {
      const Document& doc = this->document_->Get(args.member());
      const int32_t statistic = args.Required(0, "Statistic").toInt32();
      const Variant* notes = args.Find(1, "IncludeFootnotesAndEndnotes");
      if (!notes || !notes->toBool()) return Variant(Statistic(doc.MainText(), statistic));
      // Each note is a story of its own after the main one.
      std::u32string text = doc.MainText();
      for (NoteKind k : {NoteKind::Footnote, NoteKind::Endnote}) {
        for (const auto& note : doc.Notes(k)) {
          if (!text.empty() && text.back() != U'\r') text.push_back(U'\r');
          text += note;
        }
      }
      return Variant(Statistic(text, statistic));
    }

    // Nothing was changed: saving over the file as it is writes nothing. Another file,
    // format or password is a change.
    Variant SaveAs(const MemberArgs& args) {
      const Document& doc = this->document_->Get(args.member());
      const Variant* file = args.Find(0, "FileName");
      const Variant* format = args.Find(1, "FileFormat");
      const Variant* password = args.Find(3, "Password");
      if ((file && !SameFile(file->toString(), doc.path())) ||
          (format && format->toInt32() != Traits::kSaveFormat) ||
          (password && password->toString() != doc.password())) {
        NeedsEditing(args.member());
      }
      return Variant();
    }
  };

  class ApplicationObject : public ReaderObject<ApplicationObject> {
   public:
    using Table = automation::MemberTable<ApplicationObject>;
    ApplicationObject() : session_(std::make_shared<Session>()) {}

   protected:
    const Table& Members() const override {
      using Self = ApplicationObject;
      static const Table table =
          Table("Application")
              .Property(
                  "Visible", [](Self& self) { return Variant::Boolean(self.session_->visible); },
                  [](Self& self, const Variant& value) { self.session_->visible = value.toBool(); })
              .Property("Documents",
                        [](Self& self) {
                          return Variant(std::make_shared<DocumentsObjectOf<Format>>(self.session_));
                        })
              .Property("ActiveDocument",
                        [](Self& self, const MemberArgs& args) {
                          return Format::MakeDocument(self.session_,
                                                      self.session_->documents.Active(args.member()));
                        })
              .Property("Name",
                        [](Self&) {
                          return Variant(std::string("Word.Application (") + Traits::kReaderName + ")");
                        })
              .Method("Quit", 3, [](Self& self) {
                self.session_->documents.CloseAll([](OpenDocument&) {});
                return Variant();
              });
      return table;
    }

   private:
    std::shared_ptr<Session> session_;
  };

  static Variant CreateApplication() { return Variant(std::make_shared<ApplicationObject>()); }
};

template <class Traits>
automation::Variant ReaderSurface<Traits>::Format::MakeDocument(
    std::shared_ptr<Session> session, std::shared_ptr<OpenDocument> document) {
  return Variant(std::make_shared<DocumentObject>(std::move(session), std::move(document)));
}

}  // namespace plenwick::wordml::reader
