#pragma once
// The records of a run history folder: listing them, opening one, and keeping only the
// newest.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/document_result.h"
#include "engine/task.h"
#include "history/run_manifest.h"

namespace plenwick::history {

struct RunEntry {
  std::string folder;  // the record's folder, UTF-8
  std::string name;    // its name, the date and time of the run
  std::optional<RunManifest> manifest;  // absent when the record cannot be read
  std::string problem;  // why it cannot be read
  bool undone = false;  // an undo of the run was tried
};

// Every record under `runsFolder`, newest first; none when the folder does not exist.
// Folders and files not named as records are passed over.
std::vector<RunEntry> ListRuns(const std::string& runsFolder);

// One line for a list of runs, e.g. "2026-12-13 14:05:09  Plenwick: 12 documents, 10
// saved, 1 failed".
std::string DescribeRun(const RunEntry& entry);

struct OpenedRun {
  std::string folder;
  RunManifest manifest;
  std::vector<std::string> report;  // the count report's lines
  std::string csv;
  std::vector<engine::DocumentResult> results;  // the processed documents, in list order
  std::vector<engine::TaskKind> taskKinds;
};

// The record in `runFolder`. Raises HistoryError: "The run record "<folder>" cannot be
// read: <what is wrong>."
OpenedRun ReadRun(const std::string& runFolder);
// Only run.json, what undo needs. Raises as ReadRun.
RunManifest ReadManifest(const std::string& runFolder);

// Removes the oldest records under `runsFolder` so that the newest `keep` remain;
// returns how many were removed. A record's folder that holds anything but the files a
// record is made of is left whole.
size_t PruneRuns(const std::string& runsFolder, size_t keep);

}  // namespace plenwick::history
