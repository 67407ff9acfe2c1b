#pragma once
// Tasks written as JSON objects: {"kind": "tkReplaceText", "FindText": "a", "ReplaceText": "b"}.
// "kind" is a TaskKind name or number; every other key is a TActionTask field name. Fields not
// given keep the kind's creation values. A task-list file holds one task object or an array
// of them; the window's task files and the command line read and write the same format.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/task.h"

namespace plenwick::engine {

// A task text that cannot be read; the message names the place (task number, key) at fault.
class TaskFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::unique_ptr<TActionTask> ParseTask(const std::string& jsonText);
// A file holding one task object or an array of them. Nothing is returned when any task is
// at fault.
std::vector<std::unique_ptr<TActionTask>> ParseTaskList(const std::string& jsonText);

// An array of task objects, each with its kind by name and every field, in list order,
// readable by ParseTaskList.
std::string WriteTaskList(const std::vector<const TActionTask*>& tasks);

}  // namespace plenwick::engine
