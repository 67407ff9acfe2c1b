#include "batch_output.h"

#include <nlohmann/json.hpp>

#include "engine/protection_report.h"
#include "util/file_replace.h"
#include "util/local_time.h"

namespace plenwick::cli {

std::string ReportDateText(std::time_t when) {
  const std::tm local = util::LocalTime(when);
  char text[128];
  const bool midnight = local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == 0;
  const size_t length = std::strftime(text, sizeof text, midnight ? "%x" : "%x %X", &local);
  return std::string(text, length);
}

namespace {

nlohmann::json ChangeJson(const engine::ChangeCount& change) {
  if (!change.counted()) return nullptr;
  return change.count;
}

std::string Dump(const nlohmann::json& value) {
  // Replace invalid UTF-8 (a file name from an older system) rather than fail the output.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void WritePreviewJsonTotals(const engine::RunResults& engine, std::ostream& out) {
  auto json = [](const std::vector<engine::ChangeCount>& totals) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& total : totals) array.push_back(ChangeJson(total));
    return array;
  };
  nlohmann::json newly = nlohmann::json::array();
  for (const auto& document : engine.documents) {
    if (document.changes.newlyProtected) newly.push_back(document.path);
  }
  nlohmann::json line = {{"preview", true},
                         {"changes", json(engine.SavedChangeTotals())},
                         {"newly_protected", newly}};
  // What documents that fail changed stays out of the totals, apart.
  if (engine.FailedCount() > 0) line["failed_changes"] = json(engine.FailedChangeTotals());
  out << Dump(line) << '\n';
}

std::string ProtectionSummary(const engine::RunResults& engine) {
  return engine::NewlyProtectedLine(engine);
}

bool WriteFileReplacing(const std::string& path, const std::string& text) {
  return util::WriteFileReplacing(path, text);
}

}  // namespace plenwick::cli
