#include "batch_output.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/count_report.h"
#include "engine/preview_report.h"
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

std::vector<std::string> ReportLines(const engine::RunResults& engine,
                                     const std::string& dateText) {
  return engine::BuildReport(engine, dateText);
}

namespace {

nlohmann::json ChangeJson(const engine::ChangeCount& change) {
  if (!change.counted()) return nullptr;
  return change.count;
}

nlohmann::json ChangesJson(const engine::RunResults& engine, size_t document) {
  nlohmann::json changes = nlohmann::json::array();
  const auto& all = engine.Changes();
  for (size_t t = 0; t < engine.RunTaskCount(); ++t) {
    changes.push_back(document < all.size() && t < all[document].tasks.size()
                          ? ChangeJson(all[document].tasks[t])
                          : nlohmann::json(nullptr));
  }
  return changes;
}

std::string Dump(const nlohmann::json& value) {
  // Replace invalid UTF-8 (a file name from an older system) rather than fail the output.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

size_t WriteJsonLines(const engine::RunResults& engine, std::ostream& out, size_t from) {
  const auto& lines = engine.ReportLines();
  const auto& outcomes = engine.Outcomes();
  auto count = [](const std::string& text) -> nlohmann::json {
    if (text == "unknown") return nullptr;
    return std::stoll(text);
  };
  for (size_t i = from; i < outcomes.size(); ++i) {
    nlohmann::json document = {
        {"path", lines[3 * i]},
        {"words", count(lines[3 * i + 1])},
        {"letters", count(lines[3 * i + 2])},
        {"status", outcomes[i].failed ? "failed" : "ok"},
        {"error", outcomes[i].failed ? nlohmann::json(outcomes[i].error) : nlohmann::json(nullptr)},
        {"changes", ChangesJson(engine, i)},
    };
    out << Dump(document) << '\n';
  }
  out.flush();
  return outcomes.size();
}

void WritePreviewJsonTotals(const engine::RunResults& engine, std::ostream& out) {
  nlohmann::json totals = nlohmann::json::array();
  for (const auto& total : engine::ChangeTotals(engine.Changes(), engine.RunTaskCount())) {
    totals.push_back(ChangeJson(total));
  }
  nlohmann::json newly = nlohmann::json::array();
  const auto& lines = engine.ReportLines();
  const auto& changes = engine.Changes();
  for (size_t d = 0; d < changes.size() && 3 * d < lines.size(); ++d) {
    if (changes[d].newlyProtected) newly.push_back(lines[3 * d]);
  }
  out << Dump({{"preview", true}, {"changes", totals}, {"newly_protected", newly}}) << '\n';
}

std::vector<std::string> PreviewReportLines(const engine::RunResults& engine,
                                            const std::string& dateText) {
  return engine::BuildPreviewReport(engine, dateText, {});
}

std::string ProtectionSummary(const engine::RunResults& engine) {
  if (!engine.PasswordGiven()) return {};
  const int newly = engine.NewlyProtectedCount();
  std::string text = std::to_string(newly) + (newly == 1 ? " document" : " documents") +
                     (engine.Preview() ? " would be newly protected" : " newly protected") +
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
