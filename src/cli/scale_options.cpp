#include "scale_options.h"

#include <thread>

namespace plenwick::cli {

namespace {

int ParseCount(const std::string& option, const std::string& text, int minimum) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size() || value < minimum) {
    throw UsageError(option + ": \"" + text + "\" is not a whole number of at least " +
                     std::to_string(minimum));
  }
  return value;
}

}  // namespace

int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

bool ParseScaleOption(const std::vector<std::string>& args, size_t& i, BatchOptions& options) {
  const std::string& arg = args[i];
  auto value = [&]() -> const std::string& {
    if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
    return args[++i];
  };
  if (arg == "--jobs" || arg == "-j") {
    options.jobs = ParseCount("--jobs", value(), 1);
  } else if (arg == "--exclude") {
    options.excludes.push_back(value());
  } else if (arg == "--files-from") {
    options.filesFrom = value();
  } else if (arg == "--null" || arg == "-0") {
    options.nullSeparated = true;
  } else if (arg == "--shard") {
    const std::string& text = value();
    const size_t slash = text.find('/');
    if (slash == std::string::npos) throw UsageError("--shard: expected K/N, e.g. 2/3");
    const int count = ParseCount("--shard", text.substr(slash + 1), 1);
    const int index = ParseCount("--shard", text.substr(0, slash), 1);
    if (index > count) throw UsageError("--shard: K must be between 1 and N in " + text);
    options.shardIndex = index - 1;
    options.shardCount = count;
  } else if (arg == "--journal") {
    options.journal = value();
  } else if (arg == "--report-from-json") {
    options.reportFromJson.push_back(value());
  } else {
    return false;
  }
  return true;
}

}  // namespace plenwick::cli
