#include "history/run_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <sstream>

#include "engine/result_json.h"
#include "engine/task_json.h"
#include "history/history_error.h"
#include "history/record_files.h"
#include "util/file_paths.h"

namespace plenwick::history {

namespace fs = std::filesystem;

namespace {

std::string Plural(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The record folders under `runsFolder`, oldest first.
std::vector<std::string> RecordNames(const std::string& runsFolder) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(util::PathFromUtf8(runsFolder), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = util::PathToUtf8(it->path().filename());
    std::error_code kind;
    if (IsRecordName(name) && it->is_directory(kind)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), RecordNameBefore);
  return names;
}

// True when every entry of `folder` is one of `names`.
bool HoldsOnly(const std::string& folder, const std::vector<std::string>& names) {
  std::error_code ec;
  fs::directory_iterator it(util::PathFromUtf8(folder), ec);
  if (ec) return false;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = util::PathToUtf8(it->path().filename());
    if (std::find(names.begin(), names.end(), name) == names.end()) return false;
  }
  return !ec;
}

std::string CannotRead(const std::string& folder, const std::string& problem) {
  return "The run record \"" + folder + "\" cannot be read: " + problem + ".";
}

// Reads run.json; the problem, without the folder, when it cannot.
RunManifest Manifest(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(util::PathFromUtf8(folder), ec)) throw HistoryError("there is no such folder");
  std::string text;
  if (!ReadWholeFile(PathIn(folder, kManifestFile), text)) {
    throw HistoryError(std::string("it has no ") + kManifestFile +
                       " (the program was ended while it wrote the record, or the file was removed)");
  }
  try {
    return ParseRunManifest(text);
  } catch (const HistoryError& e) {
    throw HistoryError(std::string(kManifestFile) + " is damaged: " + e.what());
  }
}

}  // namespace

std::vector<RunEntry> ListRuns(const std::string& runsFolder) {
  std::vector<RunEntry> entries;
  const std::vector<std::string> names = RecordNames(runsFolder);
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    RunEntry entry;
    entry.name = *name;
    entry.folder = PathIn(runsFolder, *name);
    try {
      entry.manifest = Manifest(entry.folder);
    } catch (const HistoryError& e) {
      entry.problem = e.what();
    }
    std::error_code ec;
    entry.undone = fs::exists(util::PathFromUtf8(PathIn(entry.folder, kUndoFile)), ec);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string DescribeRun(const RunEntry& entry) {
  if (!entry.manifest) return entry.name + "  (cannot be read: " + entry.problem + ")";
  const RunManifest& run = *entry.manifest;
  std::string text = run.written + "  " + run.program + (run.preview ? " preview" : "") + ": " +
                     Plural(run.processed, "document", "documents");
  if (!run.preview) text += ", " + std::to_string(run.saved.size()) + " saved";
  if (run.failed > 0) text += ", " + std::to_string(run.failed) + " failed";
  if (run.stopped) text += ", stopped";
  if (!run.error.empty()) text += ", ended with an error";
  if (entry.undone) text += ", undone";
  return text;
}

RunManifest ReadManifest(const std::string& runFolder) {
  try {
    return Manifest(runFolder);
  } catch (const HistoryError& e) {
    throw HistoryError(CannotRead(runFolder, e.what()));
  }
}

OpenedRun ReadRun(const std::string& runFolder) {
  OpenedRun run;
  run.folder = runFolder;
  run.manifest = ReadManifest(runFolder);
  const auto file = [&](const char* name) {
    std::string text;
    if (!ReadWholeFile(PathIn(runFolder, name), text)) {
      throw HistoryError(CannotRead(runFolder, std::string("it has no ") + name));
    }
    return text;
  };
  const std::string report = file(kReportFile);
  size_t start = 0;
  while (start < report.size()) {
    size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    run.report.push_back(report.substr(start, end - start));
    start = end + 1;
  }
  run.csv = file(kCsvFile);
  try {
    std::istringstream lines(file(kJsonFile));
    run.results = engine::MergeResults(engine::ReadResultLines(lines, kJsonFile, false));
  } catch (const std::runtime_error& e) {
    if (dynamic_cast<const HistoryError*>(&e)) throw;
    throw HistoryError(CannotRead(runFolder, e.what()));
  }
  try {
    for (const auto& task : engine::ParseTaskList(file(kTasksFile))) run.taskKinds.push_back(task->Kind);
  } catch (const engine::TaskFormatError& e) {
    throw HistoryError(CannotRead(runFolder, std::string(kTasksFile) + " is damaged: " + e.what()));
  }
  return run;
}

size_t PruneRuns(const std::string& runsFolder, size_t keep) {
  const std::vector<std::string> names = RecordNames(runsFolder);
  if (names.size() <= keep) return 0;
  const std::vector<std::string> ours = RecordFileNames();
  size_t removed = 0;
  for (size_t i = 0; i < names.size() - keep; ++i) {
    const std::string folder = PathIn(runsFolder, names[i]);
    if (!HoldsOnly(folder, ours)) continue;  // someone put a file of their own there
    std::error_code ec;
    for (const auto& name : ours) fs::remove(util::PathFromUtf8(PathIn(folder, name)), ec);
    removed += fs::remove(util::PathFromUtf8(folder), ec) ? 1 : 0;
  }
  return removed;
}

}  // namespace plenwick::history
