#include "engine/results_csv.h"

#include "engine/preview_report.h"
#include "util/csv_writer.h"
#include "util/file_paths.h"

namespace plenwick::engine {

std::string FolderOf(const std::string& path) {
  std::string folder = path.substr(0, path.size() - util::FileNameOf(path).size());
  // Keep a root ("/", "C:\") whole: only a separator after a folder name goes.
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\') &&
         folder[folder.size() - 2] != ':') {
    folder.pop_back();
  }
  return folder;
}

namespace {

std::vector<std::string> FixedColumns() {
  return {"Folder", "File name", "Words", "Letters", "Status", "Error", "Engine"};
}

}  // namespace

std::string EmptyResultsCsv() { return std::string(util::kUtf8Bom) + util::CsvRecord(FixedColumns()); }

std::string BuildResultsCsv(const RunResults& engine,
                            const std::vector<std::string>& taskCaptions) {
  std::string csv(util::kUtf8Bom);
  std::vector<std::string> header = FixedColumns();
  for (size_t t = 0; t < engine.RunTaskCount(); ++t) {
    header.push_back(TaskCaption(engine, taskCaptions, t, engine.RunTaskKind(t)));
  }
  csv += util::CsvRecord(header);

  const auto& lines = engine.ReportLines();
  const auto& outcomes = engine.Outcomes();
  const auto& changes = engine.Changes();
  auto count = [](const std::string& text) { return text == "unknown" ? std::string() : text; };
  for (size_t d = 0; d < outcomes.size() && 3 * d + 2 < lines.size(); ++d) {
    const std::string& path = lines[3 * d];
    std::vector<std::string> row = {FolderOf(path),
                                    util::FileNameOf(path),
                                    count(lines[3 * d + 1]),
                                    count(lines[3 * d + 2]),
                                    outcomes[d].failed ? "failed" : "ok",
                                    outcomes[d].failed ? outcomes[d].error : "",
                                    engine.DocumentEngine(d)};
    for (size_t t = 0; t < engine.RunTaskCount(); ++t) {
      row.push_back(d < changes.size() && t < changes[d].tasks.size()
                        ? ChangeText(changes[d].tasks[t], "", "")
                        : std::string());
    }
    csv += util::CsvRecord(row);
  }
  return csv;
}

}  // namespace plenwick::engine
