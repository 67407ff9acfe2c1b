// Replacement lists come from files users pick: any bytes must give pairs or line-numbered
// errors, never a crash, and a list is either wholly usable or adds nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/replace_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto list = plenwick::engine::ParseReplaceList(bytes);
  const auto tasks = plenwick::engine::TasksFromList(list, {true, false, true});
  if (!list.errors.empty() && !tasks.empty()) std::abort();
  if (list.errors.empty() && tasks.size() != list.pairs.size()) std::abort();
  int line = 0;
  for (const auto& pair : list.pairs) {
    // Rows come in file order, each with a find text.
    if (pair.find.empty() || pair.line <= line) std::abort();
    line = pair.line;
  }
  for (const auto& error : list.errors) {
    if (error.Text().empty()) std::abort();
  }
  return 0;
}
