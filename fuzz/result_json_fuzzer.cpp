// JSON result lines (journals, --report-from-json) come from files a user names and from
// runs killed mid-line: any bytes must give results or a runtime_error naming the line,
// and every result read must write out as a line that reads back the same.

#include <sstream>
#include <stdexcept>
#include <string>

#include "fuzz_support.h"
#include "engine/result_json.h"

using namespace plenwick::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in{std::string(plenwick::fuzz::AsText(data, size))};
  std::vector<IndexedResult> lines;
  try {
    lines = ReadResultLines(in, "input", size % 2 == 0);
  } catch (const std::runtime_error&) {
    return 0;
  }
  const auto merged = MergeResults(lines);
  PLENWICK_FUZZ_CHECK(merged.size() <= lines.size());
  for (size_t i = 0; i < merged.size(); ++i) {
    const auto& result = merged[i];
    const IndexedResult back = ParseResultJson(ResultJson(result, i));
    PLENWICK_FUZZ_CHECK(back.index == static_cast<long long>(i));
    PLENWICK_FUZZ_CHECK(back.result.outcome.failed == result.outcome.failed);
    PLENWICK_FUZZ_CHECK(back.result.words == result.words);
    PLENWICK_FUZZ_CHECK(back.result.letters == result.letters);
    PLENWICK_FUZZ_CHECK(back.result.wordsAdded == result.wordsAdded);
    PLENWICK_FUZZ_CHECK(back.result.lettersAdded == result.lettersAdded);
    PLENWICK_FUZZ_CHECK(back.result.changes.tasks.size() == result.changes.tasks.size());
  }
  return 0;
}
