// The task JSON reader (plenwick-batch --task and --tasks): anything but a UsageError
// escaping is a fault.

#include <string>

#include "batch_options.h"
#include "fuzz_support.h"
#include "task_json.h"

using namespace plenwick::cli;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(plenwick::fuzz::AsText(data, size));
  try {
    ParseTask(text);
  } catch (const UsageError&) {
  }
  try {
    const auto tasks = ParseTaskList(text);
    for (const auto& task : tasks) PLENWICK_FUZZ_CHECK(task != nullptr);
  } catch (const UsageError&) {
  }
  return 0;
}
