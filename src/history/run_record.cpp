#include "history/run_record.h"

#include <filesystem>
#include <system_error>

#include "engine/result_json.h"
#include "engine/task_json.h"
#include "history/history_error.h"
#include "history/record_files.h"
#include "history/run_manifest.h"
#include "util/file_paths.h"

namespace plenwick::history {

namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

std::string JsonLines(const RunRecord& record) {
  std::string text;
  for (size_t i = 0; i < record.results.size(); ++i) {
    const auto& result = record.results[i];
    if (!result.Processed()) continue;
    const size_t index = i < record.indexes.size() ? record.indexes[i] : i;
    text += engine::ResultJson(result, index) + "\n";
  }
  return text;
}

std::string TaskList(const RunRecord& record) {
  std::vector<const engine::TActionTask*> tasks;
  for (const auto& task : record.tasks) tasks.push_back(&task);
  return engine::WriteTaskList(tasks);
}

// Undo may run from another folder than the run did.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(util::PathFromUtf8(path), ec);
  return ec ? path : util::PathToUtf8(absolute.lexically_normal());
}

RunManifest ManifestOf(const RunRecord& record, std::time_t when) {
  RunManifest manifest;
  manifest.program = record.program;
  manifest.written = LocalTimeText(when);
  manifest.preview = record.preview;
  manifest.backup = record.backup;
  manifest.stopped = record.stopped;
  manifest.error = record.error;
  manifest.documents = record.results.size();
  for (const auto& result : record.results) {
    if (!result.Processed()) continue;
    ++manifest.processed;
    if (result.Failed()) ++manifest.failed;
    // A document whose save went through is on the list even when its pass failed
    // afterwards (at Close): the run changed it.
    if (!result.savedStamp) continue;
    SavedDocument saved;
    saved.path = Absolute(result.path);
    if (!result.backupPath.empty()) saved.backup = Absolute(result.backupPath);
    saved.stamp = *result.savedStamp;
    if (!saved.backup.empty()) saved.backupStamp = util::StampOf(saved.backup);
    manifest.saved.push_back(std::move(saved));
  }
  return manifest;
}

void RemoveRecord(const std::string& folder) {
  std::error_code ec;
  for (const auto& name : RecordFileNames()) std::filesystem::remove(util::PathFromUtf8(PathIn(folder, name)), ec);
  std::filesystem::remove(util::PathFromUtf8(folder), ec);
}

}  // namespace

RunRecord RecordOf(const engine::ParallelRun& run, std::vector<engine::DocumentResult> results,
                   std::string program) {
  RunRecord record;
  record.program = std::move(program);
  record.preview = run.Request().preview;
  record.backup = run.Request().backup;
  record.stopped = run.Stopped();
  record.tasks = run.Request().tasks;
  record.results = std::move(results);
  return record;
}

std::string WriteRunRecord(const std::string& runsFolder, const RunRecord& record, std::time_t when) {
  const std::string folder = MakeRecordFolder(Absolute(runsFolder), when);
  try {
    WriteFileReplacing(PathIn(folder, kReportFile), Lines(record.report));
    WriteFileReplacing(PathIn(folder, kCsvFile), record.csv);
    WriteFileReplacing(PathIn(folder, kJsonFile), JsonLines(record));
    WriteFileReplacing(PathIn(folder, kTasksFile), TaskList(record));
    WriteFileReplacing(PathIn(folder, kManifestFile), ManifestJson(ManifestOf(record, when)));
  } catch (const HistoryError& e) {
    RemoveRecord(folder);
    throw HistoryError(std::string("The run could not be kept in the history: ") + e.what());
  }
  return folder;
}

}  // namespace plenwick::history
