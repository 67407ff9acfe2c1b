#pragma once
// The command line of plenwick-batch.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/task.h"

namespace plenwick::cli {

// A mistake in how the program was called; exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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

  // Scale: see scale_options.h.
  int jobs = 0;                       // 0: the number of cores
  std::vector<std::string> excludes;  // file names kept out of folder searches
  std::string filesFrom;              // a list of paths, "-" for standard input
  bool nullSeparated = false;         // --null: that list is NUL-separated
  int shardIndex = 0;                 // --shard K/N: K-1 and N; N 0 when not sharded
  int shardCount = 0;
  std::string journal;
  std::vector<std::string> reportFromJson;  // JSON-lines files to report on; no run
};

// `environmentPassword` is PLENWICK_PASSWORD (null when unset); --password wins over it.
BatchOptions ParseOptions(const std::vector<std::string>& args, const char* environmentPassword);

const char* UsageText();

}  // namespace plenwick::cli
