#pragma once
// The command line of plenwick-batch.

#include <memory>
#include <string>
#include <vector>

#include "engine/task.h"
#include "usage_error.h"

namespace plenwick::cli {

struct BatchOptions {
  std::vector<std::string> filters;  // default "*.docx", "*.docm", "*.doc"
  bool subfolders = true;
  std::string password;
  bool backup = false;
  std::vector<std::unique_ptr<engine::TActionTask>> tasks;
  std::string reportFile;
  bool json = false;
  bool dryRun = false;     // preview: run every task, change no file
  std::string csvFile;     // also write the results as a spreadsheet (CSV)
  bool help = false;
  std::vector<std::string> paths;

  // Large runs: workers, lists of paths, shards, journals and merged reports.
  int jobs = 0;                       // 0: the number of cores
  std::vector<std::string> excludes;  // file names kept out of folder searches
  std::string filesFrom;              // a list of paths, "-" for standard input
  bool nullSeparated = false;         // --null: that list is NUL-separated
  int shardIndex = 0;                 // --shard K/N: K-1 and N; N 0 when not sharded
  int shardCount = 0;
  std::string journal;
  std::vector<std::string> reportFromJson;  // JSON-lines files to report on; no run
};

// `args` without the program name. `environmentPassword` is PLENWICK_PASSWORD (null when
// unset); --password wins over it. Raises UsageError for anything the program cannot run
// with; --help is read like any other option (see usage_text.h).
BatchOptions ParseOptions(const std::vector<std::string>& args, const char* environmentPassword);

}  // namespace plenwick::cli
