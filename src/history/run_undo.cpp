#include "history/run_undo.h"

#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "history/history_error.h"
#include "history/record_files.h"
#include "history/run_list.h"
#include "util/file_paths.h"
#include "util/file_stamp.h"

namespace plenwick::history {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUndoSuffix = ".plenwick-undo";

UndoJournal ReadJournal(const std::string& runFolder) {
  const std::string path = PathIn(runFolder, kUndoFile);
  std::error_code ec;
  if (!fs::exists(util::PathFromUtf8(path), ec)) return {};
  std::string text;
  try {
    if (!ReadWholeFile(path, text)) throw HistoryError("it cannot be read");
    return ParseUndoJournal(text);
  } catch (const HistoryError& e) {
    throw HistoryError("The run record \"" + runFolder + "\" cannot be read: " + kUndoFile +
                       " is damaged: " + e.what() + ".");
  }
}

// Why `document` cannot be put back now; empty when it can.
std::string Obstacle(const SavedDocument& document) {
  const std::optional<util::FileStamp> now = util::StampOf(document.path);
  if (!now) return "it was deleted or moved since the run";
  if (*now != document.stamp) return "it was changed since the run";
  if (document.backup.empty()) return "the run made no backup of it";
  const std::optional<util::FileStamp> backup = util::StampOf(document.backup);
  if (!backup) return "its backup \"" + document.backup + "\" is missing";
  if (document.backupStamp && *backup != *document.backupStamp) {
    return "its backup \"" + document.backup + "\" was changed since the run";
  }
  return {};
}

// Copies the backup beside the document and renames the copy over it; why not, when it
// could not.
std::string PutBack(const SavedDocument& document) {
  const fs::path target = util::PathFromUtf8(document.path);
  fs::path temporary = target;
  temporary += kUndoSuffix;
  std::error_code ec;
  // MinGW's copy_file will not overwrite: a copy left by an earlier attempt goes first.
  fs::remove(temporary, ec);
  fs::copy_file(util::PathFromUtf8(document.backup), temporary, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    const std::string why = ec.message();
    fs::remove(temporary, ec);
    return "its backup could not be copied: " + why;
  }
  // Another program may have saved the document while the copy was made.
  if (std::string changed = Obstacle(document); !changed.empty()) {
    fs::remove(temporary, ec);
    return changed;
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    const std::string why = ec.message();
    fs::remove(temporary, ec);
    return "it could not be replaced: " + why;
  }
  return {};
}

std::string Plural(size_t count) { return std::to_string(count) + (count == 1 ? " document" : " documents"); }

}  // namespace

std::string WhyNotUndoable(const RunManifest& manifest) {
  if (manifest.preview) return "This run was a preview: it changed no document, so there is nothing to undo.";
  if (manifest.saved.empty()) return "This run saved no document, so there is nothing to undo.";
  bool anyBackup = false;
  for (const auto& document : manifest.saved) anyBackup = anyBackup || !document.backup.empty();
  if (anyBackup) return {};
  if (!manifest.backup) {
    const char* option = manifest.program == "plenwick-batch" ? "--backup was not given"
                                                              : "\"Make backup\" was off";
    return std::string("This run cannot be undone: it made no backups (") + option +
           "), so the documents as they were before it are kept nowhere.";
  }
  return "This run cannot be undone: it made no backup of any document it saved.";
}

UndoOutcome UndoRun(const std::string& runFolder, std::time_t when) {
  const RunManifest manifest = ReadManifest(runFolder);
  UndoJournal journal = ReadJournal(runFolder);
  UndoOutcome outcome;
  outcome.cannotUndo = WhyNotUndoable(manifest);
  if (!outcome.cannotUndo.empty()) return outcome;

  std::map<std::string, std::string> undoneBefore;  // path -> when
  for (const auto& undo : journal.undos) {
    for (const auto& document : undo.restored) undoneBefore.emplace(document.path, undo.when);
  }
  UndoJournal::Entry entry;
  entry.when = LocalTimeText(when);
  for (const SavedDocument& document : manifest.saved) {
    std::string why;
    if (const auto before = undoneBefore.find(document.path); before != undoneBefore.end()) {
      why = "it was put back already, by the undo of " + before->second;
    } else {
      why = Obstacle(document);
      if (why.empty()) why = PutBack(document);
    }
    if (why.empty()) {
      outcome.restored.push_back(document.path);
      entry.restored.push_back({document.path, util::StampOf(document.path).value_or(util::FileStamp{})});
    } else {
      outcome.skipped.emplace_back(document.path, why);
    }
  }
  entry.skipped = outcome.skipped;
  journal.undos.push_back(std::move(entry));
  try {
    WriteFileReplacing(PathIn(runFolder, kUndoFile), UndoJournalJson(journal));
  } catch (const HistoryError& e) {
    outcome.noteError = e.what();
  }
  return outcome;
}

std::vector<std::string> UndoOutcomeLines(const UndoOutcome& outcome) {
  if (!outcome.cannotUndo.empty()) return {outcome.cannotUndo};
  std::vector<std::string> lines;
  lines.push_back(Plural(outcome.restored.size()) + " put back from " +
                  (outcome.restored.size() == 1 ? "its backup." : "their backups."));
  if (!outcome.skipped.empty()) {
    lines.push_back(Plural(outcome.skipped.size()) + " left as " +
                    (outcome.skipped.size() == 1 ? "it is:" : "they are:"));
    for (const auto& [path, why] : outcome.skipped) lines.push_back("  " + path + ": " + why);
  }
  if (!outcome.noteError.empty()) {
    lines.push_back("The undo could not be noted in the run's record: " + outcome.noteError);
  }
  return lines;
}

}  // namespace plenwick::history
