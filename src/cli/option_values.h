#pragma once
// What the values of plenwick-batch's options stand for: tasks from JSON text, from a task
// file or from a replacement list, whole numbers and shards. A value at fault raises
// UsageError naming the option.

#include <memory>
#include <string>
#include <vector>

#include "engine/task.h"
#include "usage_error.h"

namespace plenwick::cli {

using TaskList = std::vector<std::unique_ptr<engine::TActionTask>>;

// --task: one task object.
std::unique_ptr<engine::TActionTask> TaskFromJson(const std::string& json);
// --tasks: a JSON file holding a task object or an array of them.
TaskList TasksFromFile(const std::string& path);
// --replace-list: one tkReplaceText task per row of the list at `path`, the list options
// off. A list with any bad row adds nothing: the error lists every bad row.
TaskList TasksFromReplaceList(const std::string& path);

// `text` as a whole number of at least `minimum`.
int WholeNumber(const std::string& option, const std::string& text, int minimum);

// --shard K/N: part K (from 1) of N.
struct Shard {
  int index = 0;  // K - 1
  int count = 0;  // N
};
Shard ShardFromText(const std::string& text);

}  // namespace plenwick::cli
