#include "wordml/msdoc/word97_reader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <vector>

#include "automation/automation_error.h"
#include "automation/dispatch.h"
#include "automation/provider_registry.h"
#include "textstats/word_rules.h"
#include "util/utf8.h"
#include "wordml/msdoc/word97_document.h"

namespace plenwick::wordml::msdoc {

using automation::AutomationError;
using automation::CallArgs;
using automation::CallKind;
using automation::Variant;

namespace {

constexpr uint32_t kBadParamCount = 0x8002000Eu;  // DISP_E_BADPARAMCOUNT
constexpr int32_t wdFormatDocument = 0;

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool Omitted(const Variant& v) {
  return v.type() == automation::VarType::Error && v.errorCode() == automation::kParamNotFound;
}

// The argument at `index` or named `name`; null when absent or omitted.
const Variant* FindArg(const CallArgs& args, size_t index, std::string_view name) {
  for (const auto& named : args.named) {
    if (Lower(named.name) == Lower(name)) return Omitted(named.value) ? nullptr : &named.value;
  }
  if (index < args.positional.size() && !Omitted(args.positional[index])) return &args.positional[index];
  return nullptr;
}

const Variant& RequiredArg(const std::string& member, const CallArgs& args, size_t index, std::string_view name) {
  if (const Variant* v = FindArg(args, index, name)) return *v;
  throw AutomationError(member, "Argument not optional: " + std::string(name), kBadParamCount);
}

[[noreturn]] void NeedsEditing(const std::string& member) {
  throw AutomationError(member,
                        member + " needs a word processor that writes Word 97-2003 documents; "
                                 "the built-in reader only reads them",
                        automation::kNeedsEditingProvider);
}

[[noreturn]] void Fail(const std::string& member, const std::string& message) {
  throw AutomationError(member, message);
}

int32_t Statistic(std::u32string_view text, int32_t statistic) {
  const textstats::Statistics s = textstats::CountStatistics(text);
  switch (statistic) {
    case 0: return s.words;
    case 3: return s.characters;
    case 4: return s.paragraphs;
    case 5: return s.charactersWithSpaces;
    case 6: return s.farEastCharacters;
    default: break;
  }
  // Lines and pages need page layout; a word processor that has it answers them.
  NeedsEditing("ComputeStatistics");
}

struct OpenDocument {
  std::unique_ptr<Word97Document> doc;  // null once closed

  const Word97Document& Get(const std::string& member) const {
    if (!doc) Fail(member, "The object has been deleted: the document is closed");
    return *doc;
  }
};

struct Session {
  bool visible = false;
  std::vector<std::shared_ptr<OpenDocument>> documents;  // the last is the active one
};

// Members are matched without regard to case, as late binding does; a member not
// handled here needs a provider that writes.
class ReaderObject : public automation::Dispatch {
 public:
  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) final {
    Variant result;
    try {
      if (Handle(Lower(member), kind, member, args, result)) return result;
    } catch (const AutomationError&) {
      throw;
    } catch (const automation::VariantError& e) {
      throw AutomationError(member, std::string("Type mismatch: ") + e.what(), 0x80020005u);
    } catch (const std::exception& e) {
      throw AutomationError(member, e.what());
    }
    NeedsEditing(member);
  }

 protected:
  virtual bool Handle(const std::string& name, CallKind kind, const std::string& member,
                      CallArgs& args, Variant& result) = 0;
};

// The main story (noteIndex 0) or one note.
struct Story {
  std::shared_ptr<OpenDocument> document;
  Word97NoteKind kind = Word97NoteKind::Footnote;
  int32_t noteIndex = 0;  // from 1

  const std::u32string& Text(const std::string& member) const {
    const Word97Document& doc = document->Get(member);
    if (noteIndex == 0) return doc.MainText();
    const auto& notes = doc.Notes(kind);
    if (noteIndex < 1 || noteIndex > static_cast<int32_t>(notes.size())) {
      Fail(member, "The requested member of the collection does not exist");
    }
    return notes[static_cast<size_t>(noteIndex - 1)];
  }
};

class RangeObject : public ReaderObject {
 public:
  explicit RangeObject(Story story) : story_(std::move(story)) {}

 protected:
  bool Handle(const std::string& name, CallKind kind, const std::string& member, CallArgs& args,
              Variant& result) override {
    if (kind == CallKind::Put) return false;
    if (name == "computestatistics") {
      const int32_t statistic = RequiredArg(member, args, 0, "Statistic").toInt32();
      result = Variant(Statistic(story_.Text(member), statistic));
    } else if (name == "text") {
      result = Variant(util::Utf32ToUtf8(story_.Text(member)));
    } else {
      return false;
    }
    return true;
  }

 private:
  Story story_;
};

class NoteObject : public ReaderObject {
 public:
  explicit NoteObject(Story story) : story_(std::move(story)) {}

 protected:
  bool Handle(const std::string& name, CallKind kind, const std::string& member, CallArgs&,
              Variant& result) override {
    if (name != "range" || kind == CallKind::Put) return false;
    story_.Text(member);  // a closed document fails here
    result = Variant(std::make_shared<RangeObject>(story_));
    return true;
  }

 private:
  Story story_;
};

class NotesObject : public ReaderObject {
 public:
  NotesObject(std::shared_ptr<OpenDocument> document, Word97NoteKind kind)
      : document_(std::move(document)), kind_(kind) {}

 protected:
  bool Handle(const std::string& name, CallKind kind, const std::string& member, CallArgs& args,
              Variant& result) override {
    if (kind == CallKind::Put) return false;
    const Word97Document& doc = document_->Get(member);
    if (name == "count") {
      result = Variant(static_cast<int32_t>(doc.Notes(kind_).size()));
    } else if (name == "item") {
      const Story story{document_, kind_, RequiredArg(member, args, 0, "Index").toInt32()};
      story.Text(member);
      result = Variant(std::make_shared<NoteObject>(story));
    } else {
      return false;
    }
    return true;
  }

 private:
  std::shared_ptr<OpenDocument> document_;
  Word97NoteKind kind_;
};

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

class DocumentObject : public ReaderObject {
 public:
  DocumentObject(std::shared_ptr<Session> session, std::shared_ptr<OpenDocument> document)
      : session_(std::move(session)), document_(std::move(document)) {}

 protected:
  bool Handle(const std::string& name, CallKind kind, const std::string& member, CallArgs& args,
              Variant& result) override {
    if (name == "password" && kind == CallKind::Put) {
      // The protection the file has is kept as it is; any other is a change.
      const Word97Document& doc = document_->Get(member);
      if (args.positional.empty()) throw AutomationError(member, "Argument not optional", kBadParamCount);
      if (args.positional.back().toString() != doc.password()) NeedsEditing(member);
      return true;
    }
    if (kind == CallKind::Put) return false;
    if (name == "content") {
      document_->Get(member);
      result = Variant(std::make_shared<RangeObject>(Story{document_}));
    } else if (name == "computestatistics") {
      const Word97Document& doc = document_->Get(member);
      const int32_t statistic = RequiredArg(member, args, 0, "Statistic").toInt32();
      const Variant* notes = FindArg(args, 1, "IncludeFootnotesAndEndnotes");
      if (!notes || !notes->toBool()) {
        result = Variant(Statistic(doc.MainText(), statistic));
      } else {
        // Each note is a story of its own after the main one.
        std::u32string text = doc.MainText();
        for (Word97NoteKind k : {Word97NoteKind::Footnote, Word97NoteKind::Endnote}) {
          for (const auto& note : doc.Notes(k)) {
            if (!text.empty() && text.back() != U'\r') text.push_back(U'\r');
            text += note;
          }
        }
        result = Variant(Statistic(text, statistic));
      }
    } else if (name == "footnotes" || name == "endnotes") {
      document_->Get(member);
      result = Variant(std::make_shared<NotesObject>(
          document_, name == "footnotes" ? Word97NoteKind::Footnote : Word97NoteKind::Endnote));
    } else if (name == "saveas" || name == "saveas2") {
      // Nothing was changed: saving over the file as it is writes nothing. Another file,
      // format or password is a change.
      const Word97Document& doc = document_->Get(member);
      const Variant* file = FindArg(args, 0, "FileName");
      const Variant* format = FindArg(args, 1, "FileFormat");
      const Variant* password = FindArg(args, 3, "Password");
      if ((file && !SameFile(file->toString(), doc.path())) ||
          (format && format->toInt32() != wdFormatDocument) ||
          (password && password->toString() != doc.password())) {
        NeedsEditing(member);
      }
    } else if (name == "save") {
      document_->Get(member);
    } else if (name == "close") {
      // Whatever SaveChanges says: there is nothing to save.
      document_->Get(member);
      document_->doc.reset();
      auto& docs = session_->documents;
      docs.erase(std::remove(docs.begin(), docs.end(), document_), docs.end());
    } else if (name == "fullname") {
      result = Variant(document_->Get(member).path());
    } else if (name == "name") {
      result = Variant(std::filesystem::path(document_->Get(member).path()).filename().string());
    } else {
      return false;
    }
    return true;
  }

 private:
  std::shared_ptr<Session> session_;
  std::shared_ptr<OpenDocument> document_;
};

std::string Utf8Password(const Variant* v) { return v ? v->toString() : std::string(); }

class DocumentsObject : public ReaderObject {
 public:
  explicit DocumentsObject(std::shared_ptr<Session> session) : session_(std::move(session)) {}

 protected:
  bool Handle(const std::string& name, CallKind kind, const std::string& member, CallArgs& args,
              Variant& result) override {
    if (kind == CallKind::Put) return false;
    if (name == "open") {
      const std::string path = RequiredArg(member, args, 0, "FileName").toString();
      const std::string password = Utf8Password(FindArg(args, 1, "PasswordDocument"));
      auto doc = std::make_shared<OpenDocument>();
      try {
        doc->doc = Word97Document::Open(path, password);
      } catch (const Word97Error& e) {
        // A kind of file the reader does not read is for a provider that reads more.
        throw AutomationError(member, e.what(),
                              e.kind() == Word97Error::Kind::Unsupported
                                  ? automation::kNeedsEditingProvider
                                  : 0x80020009u);
      }
      session_->documents.push_back(doc);
      result = Variant(std::make_shared<DocumentObject>(session_, doc));
    } else if (name == "count") {
      result = Variant(static_cast<int32_t>(session_->documents.size()));
    } else {
      return false;
    }
    return true;
  }

 private:
  std::shared_ptr<Session> session_;
};

class ApplicationObject : public ReaderObject {
 public:
  ApplicationObject() : session_(std::make_shared<Session>()) {}

 protected:
  bool Handle(const std::string& name, CallKind kind, const std::string& member, CallArgs& args,
              Variant& result) override {
    if (name == "visible") {
      if (kind == CallKind::Put) {
        if (args.positional.empty()) throw AutomationError(member, "Argument not optional", kBadParamCount);
        session_->visible = args.positional.back().toBool();
      } else {
        result = Variant::Boolean(session_->visible);
      }
      return true;
    }
    if (kind == CallKind::Put) return false;
    if (name == "documents") {
      result = Variant(std::make_shared<DocumentsObject>(session_));
    } else if (name == "activedocument") {
      if (session_->documents.empty()) Fail(member, "This command is not available because no document is open");
      result = Variant(std::make_shared<DocumentObject>(session_, session_->documents.back()));
    } else if (name == "name") {
      result = Variant(std::string("Word.Application (") + kWord97ReaderName + ")");
    } else if (name == "quit") {
      for (auto& doc : session_->documents) doc->doc.reset();
      session_->documents.clear();
    } else {
      return false;
    }
    return true;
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
