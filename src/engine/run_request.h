#pragma once
// What a run is asked to do: which word processor, how many workers, the documents'
// backup and password, and the tasks in the order they are applied.

#include <string>
#include <vector>

#include "engine/task.h"

namespace plenwick::engine {

struct RunRequest {
  std::string progId = "Word.Application";
  int workers = 1;  // wanted; a provider that serves one worker only gets one
  bool backup = false;
  bool preview = false;  // every task runs; nothing is saved, backed up or protected
  std::string password;
  std::vector<TActionTask> tasks;  // applied in this order
};

}  // namespace plenwick::engine
