#include "office/routing_application.h"

#include <memory>
#include <utility>
#include <vector>

#include "automation/automation_error.h"
#include "automation/dispatch.h"
#include "automation/provider_registry.h"
#include "office/document_kind.h"

namespace plenwick::office {

using automation::AutomationError;
using automation::CallArgs;
using automation::CallKind;
using automation::Dispatch;
using automation::Variant;

namespace {

Variant Forward(const Variant& target, const std::string& member, CallKind kind,
                CallArgs& args) {
  return target.objectValue()->Invoke(member, kind, args);
}

class RoutingApplication : public Dispatch, public std::enable_shared_from_this<RoutingApplication> {
 public:
  explicit RoutingApplication(RoutingOptions options)
      : options_(std::move(options)),
        builtin_(automation::CreateOleObject(options_.builtinProgId)),
        active_(builtin_) {}

  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) override;

  // Documents.Open: the engine is chosen by what the file holds.
  Variant Open(const std::string& member, CallArgs& args);

 private:
  const Variant& Office(DocumentKind kind);
  void Quit(CallArgs& args);

  RoutingOptions options_;
  Variant builtin_;
  Variant office_;
  Variant active_;  // the engine that opened the last document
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

class RoutingDocuments : public Dispatch {
 public:
  RoutingDocuments(std::shared_ptr<RoutingApplication> app, Variant activeDocuments)
      : app_(std::move(app)), activeDocuments_(std::move(activeDocuments)) {}

  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) override {
    if (member == "Open" && kind == CallKind::Method) return app_->Open(member, args);
    return Forward(activeDocuments_, member, kind, args);
  }

 private:
  std::shared_ptr<RoutingApplication> app_;
  Variant activeDocuments_;
};

std::string FileNameArgument(const CallArgs& args) {
  for (const auto& named : args.named) {
    if (named.name == "FileName") return named.value.toString();
  }
  if (!args.positional.empty()) return args.positional.front().toString();
  throw AutomationError("Open", "Argument not optional: FileName", 0x8002000Fu);
}

Variant RoutingApplication::Invoke(const std::string& member, CallKind kind, CallArgs& args) {
  if (member == "Documents" && kind == CallKind::Get) {
    CallArgs none;
    return Variant(std::make_shared<RoutingDocuments>(
        shared_from_this(), Forward(active_, "Documents", CallKind::Get, none)));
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

Variant RoutingApplication::Open(const std::string& member, CallArgs& args) {
  const DocumentKind kind = SniffDocumentKind(FileNameArgument(args));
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
  for (Variant* engine : {&office_, &builtin_}) {
    if (engine->isEmpty()) continue;
    try {
      CallArgs copy = args;
      Forward(*engine, "Quit", CallKind::Method, copy);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  active_ = builtin_;
  office_.Clear();
  if (failure) std::rethrow_exception(failure);
}

// Set while the routing application creates the built-in engine's application through
// the same identifier it is registered under: the registry then passes over it.
thread_local bool creatingRouting = false;

}  // namespace

Variant CreateRoutingApplication(const RoutingOptions& options) {
  return Variant(std::make_shared<RoutingApplication>(options));
}

void RegisterRoutingProvider() {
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
  });
}

}  // namespace plenwick::office
