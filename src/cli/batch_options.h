#pragma once
// The command line of plenwick-batch.

#include <memory>
#include <string>
#include <vector>

#include "automation/engine_choice.h"
#include "engine/task.h"
#include "usage_error.h"

namespace plenwick::cli {

struct BatchOptions {
  std::vector<std::string> filters;  // default "*.docx", "*.docm", "*.doc"
  bool subfolders = true;
  std::string password;
  bool backup = false;
  bool keepBackups = false;  // --keep-backups: every generation kept (implies --backup)
  std::vector<std::unique_ptr<engine::TActionTask>> tasks;
  std::string reportFile;
  bool json = false;
  bool dryRun = false;     // preview: run every task, change no file
  std::string csvFile;     // also write the results as a spreadsheet (CSV)
  bool help = false;
  std::vector<std::string> paths;

  // Large runs: workers, lists of paths, shards, journals and merged reports.
  int jobs = 0;                       // 0: the number of cores
  automation::EngineChoice engine = automation::EngineChoice::Automatic;  // --engine
  int timeoutSeconds = 0;             // --timeout: per document; 0: the engine's default
  std::vector<std::string> excludes;  // file names kept out of folder searches
  bool includeBackups = false;        // folder searches also find old_* (this program's backups)
  std::string filesFrom;              // a list of paths, "-" for standard input
  bool nullSeparated = false;         // --null: that list is NUL-separated
  int shardIndex = 0;                 // --shard K/N: K-1 and N; N 0 when not sharded
  int shardCount = 0;
  std::string journal;
  std::vector<std::string> reportFromJson;  // JSON-lines files to report on; no run

  // The run history: a record of the run in a folder of its own under `history`, the
  // newest `keepRuns` records kept (0: all); or, with `undo`, no run but that record's
  // run undone.
  std::string history;
  int keepRuns = 0;
  std::string undo;
};

// `args` without the program name. `environmentPassword` is PLENWICK_PASSWORD (null when
// unset); --password wins over it. Raises UsageError for anything the program cannot run
// with; --help is read like any other option (see usage_text.h).
BatchOptions ParseOptions(const std::vector<std::string>& args, const char* environmentPassword);

}  // namespace plenwick::cli
