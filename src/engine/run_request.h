#pragma once
// What a run is asked to do: which word processor, how many workers, the documents'
// backup and password, and the tasks in the order they are applied.

#include <string>
#include <vector>

#include "automation/engine_choice.h"
#include "engine/task.h"

namespace plenwick::engine {

struct RunRequest {
  std::string progId = "Word.Application";
  // Automatic: the most preferred provider of progId that starts; any other choice: that
  // engine only, and the run fails at its start, touching nothing, when it cannot start.
  automation::EngineChoice engine = automation::EngineChoice::Automatic;
  // From a document's Open to its Close in a word processor that can hang (0: the
  // provider's own default). A save has a longer limit of its own.
  int documentSeconds = 0;
  int workers = 1;  // wanted; a provider that serves one worker only gets one
  bool backup = false;
  // With backup: an existing backup is kept and the new one takes the next free name
  // (old_<name>, old_2_<name>, ...) instead of replacing old_<name>.
  bool keepBackups = false;
  bool preview = false;  // every task runs; nothing is saved, backed up or protected
  std::string password;
  std::vector<TActionTask> tasks;  // applied in this order
};

}  // namespace plenwick::engine
