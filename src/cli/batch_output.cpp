#include "batch_output.h"

#include <nlohmann/json.hpp>

#include "engine/count_report.h"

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

std::vector<std::string> ReportLines(const engine::BatchEngine& engine,
                                     const std::string& dateText) {
  return engine::BuildReport(engine, dateText);
}

size_t WriteJsonLines(const engine::BatchEngine& engine, std::ostream& out, size_t from) {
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
    };
    // Replace invalid UTF-8 (a file name from an older system) rather than fail the output.
    out << document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  }
  out.flush();
  return outcomes.size();
}

}  // namespace plenwick::cli
