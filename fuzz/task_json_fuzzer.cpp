// The task JSON reader (plenwick-batch --task and --tasks, the window's task-list files):
// anything but a TaskFormatError escaping is a fault, and so is a list written by
// WriteTaskList that does not read back.

#include <string>
#include <vector>

#include "engine/task_json.h"
#include "fuzz_support.h"

using namespace plenwick::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(plenwick::fuzz::AsText(data, size));
  try {
    ParseTask(text);
  } catch (const TaskFormatError&) {
  }
  try {
    const auto tasks = ParseTaskList(text);
    std::vector<const TActionTask*> list;
    for (const auto& task : tasks) {
      PLENWICK_FUZZ_CHECK(task != nullptr);
      list.push_back(task.get());
    }
    const std::string written = WriteTaskList(list);
    try {
      PLENWICK_FUZZ_CHECK(ParseTaskList(written).size() == tasks.size());
    } catch (const TaskFormatError& e) {
      std::fprintf(stderr, "a written task list does not read back: %s\n%s\n", e.what(),
                   written.c_str());
      std::abort();
    }
  } catch (const TaskFormatError&) {
  }
  return 0;
}
