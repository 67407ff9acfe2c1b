#include "engine/batch_engine.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "automation/automation_error.h"
#include "automation/dispatch.h"
#include "automation/provider_registry.h"
#include "engine/backup_copy.h"
#include "engine/save_checks.h"
#include "util/file_paths.h"
#include "util/file_stamp.h"

namespace plenwick::engine {

using automation::EmptyParam;
using automation::Variant;

namespace {

constexpr uint32_t kUnknownName = 0x80020006u;  // DISP_E_UNKNOWNNAME

// RTF has no encryption: saved in its own format, it drops the password.
bool CanHoldPassword(const std::string& path) {
  const std::string name = util::FileNameOf(path);
  if (name.size() < 4) return true;
  std::string extension = name.substr(name.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension != ".rtf";
}

}  // namespace

BatchEngine::BatchEngine(const RunRequest& request) : Request(request) {}

BatchEngine::~BatchEngine() = default;

void BatchEngine::StartWordProcessor() {
  const automation::EngineTarget target = automation::EngineTargetOf(Request.engine, Request.progId);
  automation::ProviderChoice choice;
  WordApp = automation::CreateProviderObject(target.progId, target.provider, &choice);
  Provider = choice.name;
  PassedOverText = choice.passedOver;
  Extras = automation::ExtrasOf(target.progId, Provider);
  WordApp.Put("Visible", Variant::Boolean(false));
  // Documents from anywhere are opened unattended: none may run its macros, and no
  // dialog may wait for an answer nobody can give. Word's own setting is put back
  // before it quits.
  AutomationSecurity = WordApp.Get("AutomationSecurity");
  WordApp.Put("AutomationSecurity", Variant(msoAutomationSecurityForceDisable));
  WordApp.Put("DisplayAlerts", Variant(wdAlertsNone));
}

DocumentResult BatchEngine::ProcessListed(const std::string& path) {
  Current = DocumentResult{};
  Current.path = path;
  Current.state = DocumentResult::kDone;
  OpenCalled = false;
  try {
    ProcessDocument(path);
  } catch (const std::exception& e) {
    Current.outcome = {true, e.what()};
  } catch (...) {
    Current.outcome = {true, "unknown error"};
  }
  Current.engine = ServingEngine();
  if (Current.outcome.failed) Current.errorEngine = Current.engine;
  Current.changes.tasks.resize(Request.tasks.size());
  return std::move(Current);
}

void BatchEngine::QuitWordProcessor() {
  WordApp.Put("AutomationSecurity", AutomationSecurity);
  // Omitting SaveChanges would make a real Word ask about documents a failed pass left
  // open, and a hidden Word would wait for that answer for ever.
  WordApp.Call("Quit", {Variant(wdDoNotSaveChanges), EmptyParam(), EmptyParam()});
  ActiveDoc.Clear();
  WordApp.Clear();
  AutomationSecurity.Clear();
}

std::string BatchEngine::ServingEngine() const {
  // Before Open the document has met no engine but the provider itself.
  if (OpenCalled && WordApp.isObject()) {
    std::string serving = WordApp.objectValue()->ServingEngine();
    if (!serving.empty()) return serving;
  }
  return Provider;
}

void BatchEngine::AskProtection() {
  // Only a password can newly protect a document. A real run asks only providers that
  // answer HasPassword without side effects; a preview asks any, and a provider that
  // does not know the member leaves the answer open.
  if (Request.password.empty() || !(Request.preview || Extras.hasPassword)) return;
  try {
    Current.changes.before = ActiveDoc.Get("HasPassword").toBool() ? Protection::Protected
                                                                   : Protection::Unprotected;
  } catch (const std::exception&) {
    Current.changes.before = Protection::NotAsked;
  }
}

void BatchEngine::PrepareSave(const std::string& path, const std::optional<util::FileStamp>& openedAs) {
  RefuseIfNotWritable(path);
  if (Extras.checkSave) {
    try {
      ActiveDoc.Call("CheckSave");
    } catch (const automation::AutomationError& e) {
      // A provider may hand the document to an engine of its own that has no such check,
      // and so nothing to report.
      if (e.code() != kUnknownName) throw;
    }
  }
  if (Request.backup && !Request.preview) {
    Current.backupPath = MakeBackup(path, Request.keepBackups, openedAs ? &*openedAs : nullptr);
  }
}

void BatchEngine::ProcessDocument(const std::string& path) {
  Current.words.reset();
  Current.letters.reset();
  const bool preview = Request.preview;
  // Someone has the document open in Word: a run that may change it leaves it alone. A
  // run that only counts reads it as it is.
  if (MayChangeDocuments(Request)) RefuseIfOpenInWord(path);
  // The file as the pass opens it: a backup is copied only from this very version.
  const std::optional<util::FileStamp> openedAs = util::StampOf(path);

  bool opened = false;
  try {
    Variant documents = WordApp.Get("Documents");
    // Beyond the file and its password: no conversion, encoding or modify-password
    // dialog, and nothing added to the user's list of recent files.
    const std::string& password = Request.password;
    OpenCalled = true;
    documents.CallNamed("Open", {{"FileName", Variant(path).asRef()},
                                 {"PasswordDocument", Variant(password).asRef()},
                                 {"ConfirmConversions", Variant::Boolean(false)},
                                 {"AddToRecentFiles", Variant::Boolean(false)},
                                 {"WritePasswordDocument", Variant(password).asRef()},
                                 {"NoEncodingDialog", Variant::Boolean(true)}});
    opened = true;
    ActiveDoc = WordApp.Get("ActiveDocument");
    AskProtection();
    if (!preview) ActiveDoc.Put("Password", Variant(password));

    const auto& tasks = Request.tasks;
    Current.changes.tasks.resize(tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i) {
      ApplyTask(tasks[i]);
      Current.changes.tasks[i] = LastChange;
    }

    // What stops the save and is known before it fails the document here, in a preview
    // too; a document no task changed is saved as it is (the word processor writes
    // nothing) and keeps its earlier backup.
    if (WouldBeSaved(Current.changes, password, CanHoldPassword(path))) PrepareSave(path, openedAs);
    if (Saving) {
      Current.engine = ServingEngine();
      Saving(Current);
    }
    if (!preview) {
      ActiveDoc.Call("SaveAs", {Variant(path).asRef()});
      Current.savedStamp = util::StampOf(path);
    }
    Current.changes.newlyProtected = Current.changes.before == Protection::Unprotected &&
                                     !password.empty() && CanHoldPassword(path);
    WordApp.Get("ActiveDocument").Call("Close",
                                       {Variant(wdDoNotSaveChanges), EmptyParam(), EmptyParam()});
  } catch (...) {
    // A document left open in the word processor would stay locked and changed there
    // until the run ends; close it unsaved. Its own failure must not hide the first.
    if (opened) {
      try {
        WordApp.Get("ActiveDocument")
            .Call("Close", {Variant(wdDoNotSaveChanges), EmptyParam(), EmptyParam()});
      } catch (...) {
      }
    }
    throw;
  }
}

}  // namespace plenwick::engine
