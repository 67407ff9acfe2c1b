#include "com/word_application.h"

#include "automation/automation_error.h"
#include "com/com_dispatch.h"
#include "com/word_session.h"

namespace plenwick::com {

using automation::AutomationError;
using automation::CallArgs;
using automation::CallKind;
using automation::Variant;

WordApplication::WordApplication(std::shared_ptr<WordSession> session)
    : session_(std::move(session)) {}

// A Word started by automation ends when its last reference goes.
WordApplication::~WordApplication() = default;

Variant WordApplication::Forward(const std::string& member, CallKind kind, CallArgs& args) {
  return session_->Application()->Invoke(member, kind, args);
}

void WordApplication::Remember(const std::string& member, const Variant& value) {
  for (auto& setting : settings_) {
    if (setting.first == member) {
      setting.second = value;
      return;
    }
  }
  settings_.emplace_back(member, value);
}

Variant WordApplication::Invoke(const std::string& member, CallKind kind, CallArgs& args) {
  if (kind == CallKind::Put) {
    session_->EndDocument();
    if (!args.positional.empty()) Remember(member, args.positional.back());
    if (!session_->running()) return Variant();  // put on the Word started next
    return Forward(member, kind, args);
  }
  if (kind == CallKind::Method && member == "Quit") {
    session_->EndDocument();
    if (!session_->running()) return Variant();  // the Word that was ended has nothing left
    Variant result = Forward(member, kind, args);
    session_->Stop(false);
    return result;
  }
  if (!session_->running()) {
    if (member == "ActiveDocument" || member == "Selection") {
      throw AutomationError(member, "Microsoft Word was started again and no longer holds "
                                    "this document");
    }
    session_->Start();
    for (const auto& [name, value] : settings_) {
      CallArgs put;
      put.positional.push_back(value);
      Forward(name, CallKind::Put, put);
    }
  }
  // A new document is coming: whatever the last one left open no longer has its time.
  if (member == "Documents") session_->EndDocument();
  return Forward(member, kind, args);
}

}  // namespace plenwick::com
