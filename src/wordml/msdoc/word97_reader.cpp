#include "wordml/msdoc/word97_reader.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "automation/automation_error.h"
#include "automation/member_dispatch.h"
#include "automation/provider_registry.h"
#include "automation/word_constants.h"
#include "textstats/word_rules.h"
#include "util/utf8.h"
#include "wordml/msdoc/word97_document.h"
#include "wordml/surface/document_collections.h"

namespace plenwick::wordml::msdoc {

using namespace automation::word;
using automation::AutomationError;
using automation::CallKind;
using automation::Fail;
using automation::MemberArgs;
using automation::Variant;

namespace {

[[noreturn]] void NeedsEditing(const std::string& member) {
  throw AutomationError(member,
                        member +
                            " needs a word processor that writes Word 97-2003 documents; "
                            "the built-in reader only reads them",
                        automation::kNeedsEditingProvider);
}

int32_t Statistic(std::u32string_view text, int32_t statistic) {
  const textstats::Statistics s = textstats::CountStatistics(text);
  switch (statistic) {
    case wdStatisticWords:
      return s.words;
    case wdStatisticCharacters:
      return s.characters;
    case wdStatisticParagraphs:
      return s.paragraphs;
    case wdStatisticCharactersWithSpaces:
      return s.charactersWithSpaces;
    case wdStatisticFarEastCharacters:
      return s.farEastCharacters;
    default:
      break;
  }
  // Lines and pages need page layout; a word processor that has it answers them.
  NeedsEditing("ComputeStatistics");
}

using OpenDocument = OpenDocumentOf<Word97Document>;

struct Session {
  bool visible = false;
  OpenDocuments<Word97Document> documents;
};

// The base of the reader's objects: a member they do not have (or cannot answer without
// changing the document) needs a provider that writes.
template <class Object>
class ReaderObject : public automation::MemberDispatch<Object> {
 protected:
  [[noreturn]] void Unknown(const std::string& member, CallKind) const override {
    NeedsEditing(member);
  }
  // For Each is left to a provider that has every collection, not only the ones the reader
  // answers by Count and Item.
  [[noreturn]] std::vector<Variant> Enumerate() override { NeedsEditing("_NewEnum"); }
};

// The reader's side of what it shares with the built-in engine (document_collections.h):
// Word 97-2003 documents, never written.
struct ReaderFormat {
  using Document = Word97Document;
  using NoteKind = Word97NoteKind;
  using Session = msdoc::Session;
  template <class Object>
  using Base = ReaderObject<Object>;

  static void Open(OpenDocument& into, const OpenRequest& request, const MemberArgs& args);
  static Variant MakeDocument(std::shared_ptr<Session> session,
                              std::shared_ptr<OpenDocument> document);
  static Variant MakeMainRange(std::shared_ptr<OpenDocument> document);
  static const std::vector<std::u32string>& Notes(const Word97Document& doc, NoteKind kind) {
    return doc.Notes(kind);
  }
  static Variant MakeNoteRange(std::shared_ptr<OpenDocument> document, NoteKind kind,
                               int32_t index);
};

// The main story (noteIndex 0) or one note.
struct Story {
  std::shared_ptr<OpenDocument> document;
  Word97NoteKind kind = Word97NoteKind::Footnote;
  int32_t noteIndex = 0;  // from 1

  const std::u32string& Text(const std::string& member) const {
    const Word97Document& doc = document->Get(member);
    if (noteIndex == 0) return doc.MainText();
    return NoteAt(doc.Notes(kind), noteIndex, member);
  }
};

class RangeObject : public ReaderObject<RangeObject> {
 public:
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

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

class DocumentObject : public DocumentObjectOf<ReaderFormat, DocumentObject> {
 public:
  using DocumentObjectOf::DocumentObjectOf;

 protected:
  const Table& Members() const override {
    static const Table table =
        CommonMembers()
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
    const Word97Document& doc = document_->Get(args.member());
    const int32_t statistic = args.Required(0, "Statistic").toInt32();
    const Variant* notes = args.Find(1, "IncludeFootnotesAndEndnotes");
    if (!notes || !notes->toBool()) return Variant(Statistic(doc.MainText(), statistic));
    // Each note is a story of its own after the main one.
    std::u32string text = doc.MainText();
    for (Word97NoteKind k : {Word97NoteKind::Footnote, Word97NoteKind::Endnote}) {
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
    const Word97Document& doc = document_->Get(args.member());
    const Variant* file = args.Find(0, "FileName");
    const Variant* format = args.Find(1, "FileFormat");
    const Variant* password = args.Find(3, "Password");
    if ((file && !SameFile(file->toString(), doc.path())) ||
        (format && format->toInt32() != wdFormatDocument) ||
        (password && password->toString() != doc.password())) {
      NeedsEditing(args.member());
    }
    return Variant();
  }
};

void ReaderFormat::Open(OpenDocument& into, const OpenRequest& request, const MemberArgs& args) {
  try {
    into.doc = Word97Document::Open(
        request.path, request.password ? request.password->toString() : std::string());
  } catch (const Word97Error& e) {
    // A kind of file the reader does not read is for a provider that reads more.
    throw AutomationError(args.member(), e.what(),
                          e.kind() == Word97Error::Kind::Unsupported
                              ? automation::kNeedsEditingProvider
                              : automation::kException);
  }
}

Variant ReaderFormat::MakeDocument(std::shared_ptr<Session> session,
                                   std::shared_ptr<OpenDocument> document) {
  return Variant(std::make_shared<DocumentObject>(std::move(session), std::move(document)));
}

Variant ReaderFormat::MakeMainRange(std::shared_ptr<OpenDocument> document) {
  return Variant(std::make_shared<RangeObject>(Story{std::move(document)}));
}

Variant ReaderFormat::MakeNoteRange(std::shared_ptr<OpenDocument> document, NoteKind kind,
                                    int32_t index) {
  return Variant(std::make_shared<RangeObject>(Story{std::move(document), kind, index}));
}

class ApplicationObject : public ReaderObject<ApplicationObject> {
 public:
  ApplicationObject() : session_(std::make_shared<Session>()) {}

 protected:
  const Table& Members() const override {
    static const Table table =
        Table("Application")
            .Property(
                "Visible", [](Self& self) { return Variant::Boolean(self.session_->visible); },
                [](Self& self, const Variant& value) { self.session_->visible = value.toBool(); })
            .Property(
                "Documents",
                [](Self& self) {
                  return Variant(std::make_shared<DocumentsObjectOf<ReaderFormat>>(self.session_));
                })
            .Property("ActiveDocument",
                      [](Self& self, const MemberArgs& args) {
                        return ReaderFormat::MakeDocument(
                            self.session_, self.session_->documents.Active(args.member()));
                      })
            .Property("Name",
                      [](Self&) {
                        return Variant(std::string("Word.Application (") + kWord97ReaderName + ")");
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

}  // namespace

Variant CreateWord97ReaderApplication() { return Variant(std::make_shared<ApplicationObject>()); }

void RegisterWord97Reader() {
  automation::RegisterProvider(kWord97ReaderProgId, kWord97ReaderName, 0,
                               [] { return CreateWord97ReaderApplication(); });
}

}  // namespace plenwick::wordml::msdoc
