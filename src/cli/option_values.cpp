#include "option_values.h"

#include <fstream>
#include <sstream>

#include "engine/replace_list.h"
#include "engine/task_json.h"

namespace plenwick::cli {

namespace {

std::string ReadTextFile(const std::string& path, const char* option) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError(std::string(option) + ": cannot read \"" + path + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A task text at fault is a usage error of the command line.
template <class Read>
auto TasksOrUsageError(Read read) {
  try {
    return read();
  } catch (const engine::TaskFormatError& e) {
    throw UsageError(e.what());
  }
}

}  // namespace

std::unique_ptr<engine::TActionTask> TaskFromJson(const std::string& json) {
  return TasksOrUsageError([&] { return engine::ParseTask(json); });
}

TaskList TasksFromFile(const std::string& path) {
  return TasksOrUsageError([&] { return engine::ParseTaskList(ReadTextFile(path, "--tasks")); });
}

TaskList TasksFromReplaceList(const std::string& path) {
  const engine::ReplaceList list = engine::ParseReplaceList(ReadTextFile(path, "--replace-list"));
  if (!list.errors.empty()) {
    std::string message = "--replace-list \"" + path + "\": nothing added, the list has errors:";
    for (const auto& error : list.errors) message += "\n  " + error.Text();
    throw UsageError(message);
  }
  TaskList tasks;
  for (auto& created : engine::TasksFromList(list, {})) tasks.push_back(std::move(created.task));
  return tasks;
}

int WholeNumber(const std::string& option, const std::string& text, int minimum) {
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

Shard ShardFromText(const std::string& text) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) throw UsageError("--shard: expected K/N, e.g. 2/3");
  const int count = WholeNumber("--shard", text.substr(slash + 1), 1);
  const int index = WholeNumber("--shard", text.substr(0, slash), 1);
  if (index > count) throw UsageError("--shard: K must be between 1 and N in " + text);
  return {index - 1, count};
}

}  // namespace plenwick::cli
