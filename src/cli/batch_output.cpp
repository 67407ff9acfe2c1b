#include "batch_output.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "util/file_paths.h"

namespace plenwick::cli {

std::string ReportDateText(std::time_t when) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &when);
#else
  localtime_r(&when, &local);
#endif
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
  nlohmann::json totals = nlohmann::json::array();
  for (const auto& total : engine::ChangeTotals(engine.Changes(), engine.RunTaskCount())) {
    totals.push_back(ChangeJson(total));
  }
  nlohmann::json newly = nlohmann::json::array();
  for (const auto& document : engine.documents) {
    if (document.changes.newlyProtected) newly.push_back(document.path);
  }
  out << Dump({{"preview", true}, {"changes", totals}, {"newly_protected", newly}}) << '\n';
}

std::string ProtectionSummary(const engine::RunResults& engine) {
  if (!engine.passwordGiven) return {};
  const int newly = engine.NewlyProtectedCount();
  std::string text = std::to_string(newly) + (newly == 1 ? " document" : " documents") +
                     (engine.preview ? " would be newly protected" : " newly protected") +
                     " with the password";
  if (const int open = engine.ProtectionNotKnownCount(); open > 0) {
    text += "; not known for " + std::to_string(open) +
            (open == 1 ? " document" : " documents") + " (the word processor does not tell)";
  }
  return text;
}

bool WriteFileReplacing(const std::string& path, const std::string& text) {
  const auto target = util::PathFromUtf8(path);
  auto temporary = target;
  temporary += ".plenwick-tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::error_code ec;
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, target, ec);
  if (ec) std::filesystem::remove(temporary, ec);
  return !ec;
}

}  // namespace plenwick::cli
