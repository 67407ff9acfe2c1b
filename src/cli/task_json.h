#pragma once
// Tasks written as JSON objects: {"kind": "tkReplaceText", "FindText": "a", "ReplaceText": "b"}.
// "kind" is a TaskKind name or number; every other key is a TActionTask field name. Fields not
// given keep the kind's creation values.

#include <memory>
#include <string>
#include <vector>

#include "engine/task.h"

namespace plenwick::cli {

// Raises UsageError naming the key or the value at fault.
std::unique_ptr<engine::TActionTask> ParseTask(const std::string& jsonText);
// A file holding one task object or an array of them.
std::vector<std::unique_ptr<engine::TActionTask>> ParseTaskList(const std::string& jsonText);

}  // namespace plenwick::cli
