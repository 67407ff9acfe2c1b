#include "providers/routing_application.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "automation/automation_error.h"
#include "automation/dispatch.h"
#include "automation/provider_registry.h"
#include "office/document_kind.h"

namespace plenwick::providers {

using automation::AutomationError;
using automation::CallArgs;
using automation::CallKind;
using automation::Dispatch;
using automation::Variant;
using office::DocumentKind;
using office::DocumentKindName;
using office::SniffDocumentKind;

namespace {

Variant Forward(const Variant& target, const std::string& member, CallKind kind,
                CallArgs& args) {
  return target.objectValue()->Invoke(member, kind, args);
}

bool NeedsEditing(const AutomationError& e) { return e.code() == automation::kNeedsEditingProvider; }

// A document opened in a built-in reader, and in LibreOffice once a call needs it.
struct ReadDocument {
  DocumentKind kind = DocumentKind::Word97;
  CallArgs openArgs;  // Documents.Open's arguments, to open the file afresh
  Variant reader;     // the reader's document object
  Variant office;     // LibreOffice's document, once reopened there
  Variant password;   // a Password the reader accepted (the protection the file has)
  bool closed = false;
};

// One step from a document to an object below it (Footnotes, Item(2), Range, ...).
struct Step {
  std::string member;
  CallKind kind;
  CallArgs args;
};

class RoutingApplication : public Dispatch, public std::enable_shared_from_this<RoutingApplication> {
 public:
  explicit RoutingApplication(RoutingOptions options)
      : options_(std::move(options)),
        builtin_(automation::CreateProviderObject(options_.builtinProgId, options_.builtinProvider, nullptr)),
        active_(builtin_) {}

  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) override;
  std::string ServingEngine() const override { return serving_; }

  // Documents.Open: the engine is chosen by what the file holds.
  Variant Open(const std::string& member, CallArgs& args);

  // Opens a document the reader holds afresh in LibreOffice, which becomes the active
  // engine. Raises the clear error of a missing LibreOffice.
  void Reopen(ReadDocument& document);

  // The engine that opened the last document (the one a document moved to, once it moved).
  const Variant& Active() const { return active_; }

 private:
  const Variant& Office(DocumentKind kind);
  const Variant* Reader(DocumentKind kind);
  void Quit(CallArgs& args);

  RoutingOptions options_;
  Variant builtin_;
  Variant office_;
  std::map<DocumentKind, Variant> readers_;  // each kind's reader, once tried (empty: none)
  Variant active_;  // the engine that opened the last document
  std::string serving_;  // its name for the user: "built-in engine" or "LibreOffice"
  std::shared_ptr<ReadDocument> read_;  // the reader's document, while the reader is active
  void Remember(const std::string& member, const Variant& value) {
    for (auto& setting : settings_) {
      if (setting.first == member) {
        setting.second = value;
        return;
      }
    }
    settings_.emplace_back(member, value);
  }
  std::vector<std::pair<std::string, Variant>> settings_;  // application puts, in first order
};

// An object of a document the reader opened: calls go to the reader's object until the
// document moves to LibreOffice, then to the same object there (reached again from the
// document by the same steps). Objects got after the move are LibreOffice's own.
class ReadDocumentObject : public Dispatch {
 public:
  ReadDocumentObject(std::shared_ptr<RoutingApplication> app, std::shared_ptr<ReadDocument> document,
                     std::vector<Step> steps, Variant readerObject, Variant officeObject = {})
      : app_(std::move(app)),
        document_(std::move(document)),
        steps_(std::move(steps)),
        readerObject_(std::move(readerObject)),
        officeObject_(std::move(officeObject)) {}

  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) override {
    const CallArgs original = args;
    if (document_->office.isEmpty()) {
      try {
        Variant result = Forward(readerObject_, member, kind, args);
        Accepted(member, kind, original);
        return FromReader(std::move(result), {member, kind, original});
      } catch (const AutomationError& e) {
        if (!NeedsEditing(e) || document_->closed) throw;
      }
      app_->Reopen(*document_);
      args = original;
    }
    return FromOffice(Forward(OfficeObject(), member, kind, args));
  }

  // For Each, the same way: the reader's members while it holds the document, else
  // LibreOffice's.
  std::vector<Variant> Enumerate() override {
    if (document_->office.isEmpty()) {
      try {
        std::vector<Variant> items = readerObject_.objectValue()->Enumerate();
        // The reader's collections give For Each in Item order, so Item(n) reaches the
        // same member in LibreOffice, whose collections need not give For Each at all.
        for (size_t i = 0; i < items.size(); ++i) {
          CallArgs item;
          item.positional.emplace_back(static_cast<int32_t>(i + 1));
          items[i] = FromReader(std::move(items[i]), {"Item", CallKind::Method, std::move(item)});
        }
        return items;
      } catch (const AutomationError& e) {
        if (!NeedsEditing(e) || document_->closed) throw;
      }
      app_->Reopen(*document_);
    }
    std::vector<Variant> items = OfficeObject().objectValue()->Enumerate();
    for (Variant& item : items) item = FromOffice(std::move(item));
    return items;
  }

 private:
  // What the reader accepted that LibreOffice must know if the document moves there.
  void Accepted(const std::string& member, CallKind kind, const CallArgs& args) {
    if (!steps_.empty()) return;
    if (kind == CallKind::Put && member == "Password" && !args.positional.empty()) {
      document_->password = args.positional.back();
    } else if (kind == CallKind::Method && member == "Close") {
      document_->closed = true;
    }
  }

  // An object the reader gave, with the way to reach it again in LibreOffice.
  Variant FromReader(Variant result, Step step) {
    if (!result.isObject()) return result;
    std::vector<Step> steps = steps_;
    steps.push_back(std::move(step));
    return Variant(std::make_shared<ReadDocumentObject>(app_, document_, std::move(steps),
                                                        std::move(result)));
  }

  // LibreOffice's objects stay wrapped so that For Each and the objects below them keep
  // going through here; they need no way back.
  Variant FromOffice(Variant result) {
    if (!result.isObject()) return result;
    return Variant(std::make_shared<ReadDocumentObject>(app_, document_, std::vector<Step>{},
                                                        Variant(), std::move(result)));
  }

  const Variant& OfficeObject() {
    if (officeObject_.isEmpty()) {
      Variant object = document_->office;
      for (const Step& step : steps_) {
        CallArgs copy = step.args;
        object = Forward(object, step.member, step.kind, copy);
      }
      officeObject_ = object;
    }
    return officeObject_;
  }

  std::shared_ptr<RoutingApplication> app_;
  std::shared_ptr<ReadDocument> document_;
  std::vector<Step> steps_;
  Variant readerObject_;
  Variant officeObject_;
};

class RoutingDocuments : public Dispatch {
 public:
  explicit RoutingDocuments(std::shared_ptr<RoutingApplication> app) : app_(std::move(app)) {}

  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) override {
    if (member == "Open" && kind == CallKind::Method) return app_->Open(member, args);
    return Forward(Documents(), member, kind, args);
  }
  std::vector<Variant> Enumerate() override { return Documents().objectValue()->Enumerate(); }

 private:
  // The documents of the engine that opened the last one, fetched at each call: a document
  // may have been opened elsewhere, or moved, since this object was got.
  Variant Documents() const {
    CallArgs none;
    return Forward(app_->Active(), "Documents", CallKind::Get, none);
  }

  std::shared_ptr<RoutingApplication> app_;
};

std::string FileNameArgument(const CallArgs& args) {
  for (const auto& named : args.named) {
    if (named.name == "FileName") return named.value.toString();
  }
  if (!args.positional.empty()) return args.positional.front().toString();
  throw AutomationError("Open", "Argument not optional: FileName", automation::kBadParamCount);
}

Variant RoutingApplication::Invoke(const std::string& member, CallKind kind, CallArgs& args) {
  if (read_ && read_->office.isEmpty() && !read_->closed && kind != CallKind::Put &&
      member != "Documents" && member != "Quit") {
    if (member == "ActiveDocument" && kind == CallKind::Get) {
      return Variant(std::make_shared<ReadDocumentObject>(shared_from_this(), read_, std::vector<Step>{},
                                                          read_->reader));
    }
    // Anything else of the application (Selection, ...) is for an engine that edits.
    const CallArgs original = args;
    try {
      return Forward(active_, member, kind, args);
    } catch (const AutomationError& e) {
      if (!NeedsEditing(e)) throw;
    }
    Reopen(*read_);
    args = original;
    return Forward(active_, member, kind, args);
  }
  if (member == "Documents" && kind == CallKind::Get) {
    return Variant(std::make_shared<RoutingDocuments>(shared_from_this()));
  }
  if (member == "Quit" && kind == CallKind::Method) {
    Quit(args);
    return Variant();
  }
  if (kind == CallKind::Put) {
    // Application settings reach both engines; they are remembered for LibreOffice's
    // application, which may come later.
    if (!args.positional.empty()) Remember(member, args.positional.back());
    if (!office_.isEmpty()) {
      CallArgs copy = args;
      Forward(office_, member, kind, copy);
    }
    return Forward(builtin_, member, kind, args);
  }
  return Forward(active_, member, kind, args);
}

const Variant& RoutingApplication::Office(DocumentKind kind) {
  if (office_.isEmpty()) {
    if (options_.officeProgId.empty()) {
      throw AutomationError("Open", DocumentKindName(kind) +
                                        " documents need LibreOffice to be changed, and the "
                                        "built-in engine alone was chosen; the document was "
                                        "left unchanged");
    }
    try {
      office_ = automation::CreateOleObject(options_.officeProgId);
    } catch (const std::exception&) {
      throw AutomationError("Open", DocumentKindName(kind) +
                                        " documents need LibreOffice, which is not installed");
    }
    for (const auto& [name, value] : settings_) office_.Put(name, value);
  }
  return office_;
}

const Variant* RoutingApplication::Reader(DocumentKind kind) {
  const std::string& progId = kind == DocumentKind::Word97  ? options_.readerProgId
                              : kind == DocumentKind::Rtf   ? options_.rtfReaderProgId
                              : kind == DocumentKind::OpenDocumentText ? options_.odtReaderProgId
                                                                       : std::string();
  if (progId.empty()) return nullptr;
  auto found = readers_.find(kind);
  if (found == readers_.end()) {
    Variant reader;
    try {
      reader = automation::CreateOleObject(progId);
    } catch (const std::exception&) {
      // No reader of this kind in this program: LibreOffice opens these documents.
    }
    found = readers_.emplace(kind, std::move(reader)).first;
  }
  return found->second.isEmpty() ? nullptr : &found->second;
}

void RoutingApplication::Reopen(ReadDocument& document) {
  // From here on a failure is LibreOffice's (or its absence).
  serving_ = "LibreOffice";
  const Variant& office = Office(document.kind);
  try {
    document.reader.Call("Close", {Variant(0)});
  } catch (const std::exception&) {
  }
  document.closed = true;
  CallArgs none, open = document.openArgs;
  Forward(Forward(office, "Documents", CallKind::Get, none), "Open", CallKind::Method, open);
  document.office = office.Get("ActiveDocument");
  // The protection the reader kept must not be lost in the new copy.
  if (!document.password.isEmpty()) document.office.Put("Password", document.password);
  active_ = office;
  read_.reset();
}

Variant RoutingApplication::Open(const std::string& member, CallArgs& args) {
  const DocumentKind kind = SniffDocumentKind(FileNameArgument(args));
  read_.reset();
  if (kind != DocumentKind::Other) {
    if (const Variant* reader = Reader(kind)) {
      // Noted first, so that a file the reader finds damaged names the reader's engine.
      serving_ = "built-in engine";
      const CallArgs original = args;
      try {
        CallArgs none;
        const Variant documents = Forward(*reader, "Documents", CallKind::Get, none);
        auto document = std::make_shared<ReadDocument>();
        document->kind = kind;
        document->reader = Forward(documents, member, CallKind::Method, args);
        document->openArgs = original;
        active_ = *reader;
        read_ = document;
        serving_ = "built-in engine";
        return Variant(std::make_shared<ReadDocumentObject>(shared_from_this(), document,
                                                            std::vector<Step>{}, document->reader));
      } catch (const AutomationError& e) {
        // A kind of file the reader does not read (Word 6.0/95, XOR obfuscation, an
        // encrypted OpenDocument file) goes to LibreOffice; a wrong password or a damaged
        // file fails here.
        if (!NeedsEditing(e)) throw;
        args = original;
      }
    }
  }
  // Noted first, so that a document the engine cannot open still names it.
  serving_ = kind == DocumentKind::Other ? "built-in engine" : "LibreOffice";
  const Variant engine = kind == DocumentKind::Other ? builtin_ : Office(kind);
  CallArgs none;
  const Variant documents = Forward(engine, "Documents", CallKind::Get, none);
  Variant result = Forward(documents, member, CallKind::Method, args);
  active_ = engine;
  return result;
}

void RoutingApplication::Quit(CallArgs& args) {
  // Both engines are quit even when the first fails; the first failure is raised.
  std::exception_ptr failure;
  std::vector<Variant*> engines = {&office_};
  for (auto& reader : readers_) engines.push_back(&reader.second);
  engines.push_back(&builtin_);
  for (Variant* engine : engines) {
    if (engine->isEmpty()) continue;
    try {
      CallArgs copy = args;
      Forward(*engine, "Quit", CallKind::Method, copy);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  active_ = builtin_;
  read_.reset();
  office_.Clear();
  readers_.clear();
  if (failure) std::rethrow_exception(failure);
}

// Set while the routing application creates the built-in engine's application through
// the same identifier it is registered under: the registry then passes over it.
thread_local bool creatingRouting = false;

}  // namespace

Variant CreateRoutingApplication(const RoutingOptions& options) {
  return Variant(std::make_shared<RoutingApplication>(options));
}

automation::FileProtection RoutedFileProtection(const std::string& path,
                                                const RoutingOptions& options) {
  using automation::FileProtection;
  const DocumentKind kind = SniffDocumentKind(path);
  switch (kind) {
    case DocumentKind::Rtf: return FileProtection::CannotHold;
    case DocumentKind::Word97:
    case DocumentKind::OpenDocumentText:
      return IsPasswordProtected(path, kind) ? FileProtection::Protected : FileProtection::None;
    case DocumentKind::Other: break;
  }
  // The rest goes to the built-in engine, which tells for the files it opens.
  for (const auto& provider : automation::ProvidersFor(options.builtinProgId)) {
    if (provider.name == kRoutingProviderName) continue;
    if (provider.extras.fileProtection) return provider.extras.fileProtection(path);
    break;
  }
  return FileProtection::NotKnown;
}

void RegisterRoutingProvider() {
  automation::ProviderExtras extras;
  extras.hasPassword = true;
  extras.checkSave = true;
  extras.fileProtection = [](const std::string& path) { return RoutedFileProtection(path); };
  automation::RegisterProvider("Word.Application", kRoutingProviderName, 1, [] {
    if (creatingRouting) throw AutomationError("CreateOleObject", "already being created");
    creatingRouting = true;
    try {
      Variant app = CreateRoutingApplication();
      creatingRouting = false;
      return app;
    } catch (...) {
      creatingRouting = false;
      throw;
    }
  }, extras);
}

void RegisterBuiltInOnlyProvider() {
  automation::ProviderExtras extras;
  extras.hasPassword = true;
  extras.checkSave = true;
  extras.fileProtection = [](const std::string& path) { return RoutedFileProtection(path); };
  automation::RegisterProvider(kBuiltInOnlyProgId, kBuiltInOnlyProviderName, 0, [] {
    RoutingOptions options;
    options.builtinProvider = kBuiltInOnlyProviderName;  // the built-in engine's own name
    options.officeProgId.clear();
    return CreateRoutingApplication(options);
  }, extras);
}

}  // namespace plenwick::providers
