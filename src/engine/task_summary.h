#pragma once
// A task's values in words, for a tooltip or a listing: two tasks of one kind look the
// same in the task list, and this tells them apart.

#include <string>

#include "engine/task.h"

namespace plenwick::engine {

// One line per value the task's kind uses, e.g. "Find: \"colour\"\nReplace with: \"color\"".
std::string DescribeTask(const TActionTask& task);

}  // namespace plenwick::engine
