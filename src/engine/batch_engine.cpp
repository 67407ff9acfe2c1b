#include "engine/batch_engine.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>

#include "automation/provider_registry.h"
#include "automation/serving_engine.h"
#include "util/file_paths.h"

namespace plenwick::engine {

using automation::EmptyParam;
using automation::Variant;

namespace {

std::string CountText(int32_t count) { return count == 0 ? "unknown" : std::to_string(count); }

void MakeBackup(const std::string& path) {
  std::error_code ec;
  const auto backup = util::PathFromUtf8(util::BackupPathFor(path));
#ifdef _WIN32
  // MinGW's libstdc++ takes any two files of one drive for the same file and will not
  // overwrite: an older backup is removed first.
  if (std::filesystem::is_regular_file(backup, ec)) std::filesystem::remove(backup, ec);
#endif
  std::filesystem::copy_file(util::PathFromUtf8(path), backup,
                             std::filesystem::copy_options::overwrite_existing, ec);
  // Changing a document whose backup was asked for and not made would lose the only
  // copy of the original: the document is left alone instead.
  if (ec) throw std::runtime_error("backup could not be made: " + ec.message());
}

// RTF has no encryption: saved in its own format, it drops the password.
bool CanHoldPassword(const std::string& path) {
  const std::string name = util::FileNameOf(path);
  if (name.size() < 4) return true;
  std::string extension = name.substr(name.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension != ".rtf";
}

}  // namespace

BatchEngine::BatchEngine(BatchHost& host, std::string progId)
    : host_(host), progId_(std::move(progId)) {}

BatchEngine::~BatchEngine() = default;

int BatchEngine::FailedCount() const { return CountFailed(FOutcomes); }

int BatchEngine::NewlyProtectedCount() const { return CountNewlyProtected(FChanges); }

int BatchEngine::ProtectionNotKnownCount() const {
  return CountProtectionNotKnown(FOutcomes, FChanges, passwordGiven_);
}

void BatchEngine::RunBatch() {
  host_.showProcessing(true);
  StartWordProcessor();
  const int rows = host_.rowCount();
  host_.setProgressMaximum(rows);
  int position = 1;
  host_.setProgressPosition(position);
  host_.repaintProgress();

  for (int row = 0; row < rows; ++row) {
    host_.selectRow(row);
    if (host_.rowChecked(row)) {
      const std::string path = host_.rowPath(row);
      if (util::IsExistingFile(path)) ProcessListed(path);
    }
    host_.setProgressPosition(++position);
    host_.repaintProgress();
  }

  QuitWordProcessor();
  host_.showProcessing(false);
}

void BatchEngine::StartWordProcessor() {
  WordApp = automation::CreateOleObject(progId_, &providerName_);
  extras_ = automation::ExtrasOf(progId_, providerName_);
  WordApp.Put("Visible", Variant::Boolean(false));
  // Documents from anywhere are opened unattended: none may run its macros, and no
  // dialog may wait for an answer nobody can give. Word's own setting is put back
  // before it quits.
  automationSecurity_ = WordApp.Get("AutomationSecurity");
  WordApp.Put("AutomationSecurity", Variant(msoAutomationSecurityForceDisable));
  WordApp.Put("DisplayAlerts", Variant(wdAlertsNone));
  TotalWords_ = 0;
  TotalLetters_ = 0;
  FReportLines.clear();
  FOutcomes.clear();
  FChanges.clear();
  runTaskKinds_.clear();
  for (int i = 0; i < host_.taskCount(); ++i) runTaskKinds_.push_back(host_.task(i).Kind);
  passwordGiven_ = !host_.passwordText().empty();
}

void BatchEngine::ProcessListed(const std::string& path) {
  DocumentOutcome outcome;
  current_ = DocumentChanges{};
  automation::ClearServingEngine();
  try {
    ProcessDocument(path);
  } catch (const std::exception& e) {
    outcome = {true, e.what()};
  } catch (...) {
    outcome = {true, "unknown error"};
  }
  documentEngine_ = automation::ServingEngine().empty() ? providerName_ : automation::ServingEngine();
  AppendResult(path, std::move(outcome));
}

void BatchEngine::QuitWordProcessor() {
  WordApp.Put("AutomationSecurity", automationSecurity_);
  // Omitting SaveChanges would make a real Word ask about documents a failed pass left
  // open, and a hidden Word would wait for that answer for ever.
  WordApp.Call("Quit", {Variant(wdDoNotSaveChanges), EmptyParam(), EmptyParam()});
  ActiveDoc.Clear();
  WordApp.Clear();
  automationSecurity_.Clear();
}

void BatchEngine::AppendResult(const std::string& path, DocumentOutcome outcome) {
  FReportLines.push_back(path);
  FReportLines.push_back(CountText(FWordCount));
  FReportLines.push_back(CountText(FLetterCount));
  FOutcomes.push_back(std::move(outcome));
  current_.tasks.resize(runTaskKinds_.size());
  FChanges.push_back(std::move(current_));
  current_ = DocumentChanges{};
}

void BatchEngine::AskProtection() {
  // Only a password can newly protect a document. A real run asks only providers that
  // answer HasPassword without side effects; a preview asks any, and a provider that
  // does not know the member leaves the answer open.
  if (host_.passwordText().empty() || !(preview_ || extras_.hasPassword)) return;
  try {
    current_.before = ActiveDoc.Get("HasPassword").toBool() ? Protection::Protected
                                                             : Protection::Unprotected;
  } catch (const std::exception&) {
    current_.before = Protection::NotAsked;
  }
}

void BatchEngine::ProcessDocument(const std::string& path) {
  FWordCount = 0;
  FLetterCount = 0;
  if (host_.backupChecked() && !preview_) MakeBackup(path);

  bool opened = false;
  try {
    Variant documents = WordApp.Get("Documents");
    // Beyond the file and its password: no conversion, encoding or modify-password
    // dialog, and nothing added to the user's list of recent files.
    const std::string password = host_.passwordText();
    documents.CallNamed("Open", {{"FileName", Variant(path).asRef()},
                                 {"PasswordDocument", Variant(password).asRef()},
                                 {"ConfirmConversions", Variant::Boolean(false)},
                                 {"AddToRecentFiles", Variant::Boolean(false)},
                                 {"WritePasswordDocument", Variant(password).asRef()},
                                 {"NoEncodingDialog", Variant::Boolean(true)}});
    opened = true;
    ActiveDoc = WordApp.Get("ActiveDocument");
    AskProtection();
    if (!preview_) ActiveDoc.Put("Password", Variant(host_.passwordText()));

    const int tasks = host_.taskCount();
    current_.tasks.resize(static_cast<size_t>(std::max(tasks, 0)));
    for (int i = 0; i < tasks; ++i) {
      ApplyTask(host_.task(i));
      current_.tasks[static_cast<size_t>(i)] = lastChange_;
    }

    host_.documentSaving(path);
    if (!preview_) ActiveDoc.Call("SaveAs", {Variant(path).asRef()});
    current_.newlyProtected = current_.before == Protection::Unprotected &&
                              !host_.passwordText().empty() && CanHoldPassword(path);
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
