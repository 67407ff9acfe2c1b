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

  // As in the count report, a count of 0 is shown as not made: an empty cell.
  auto count = [](const std::optional<int32_t>& n) {
    return n.value_or(0) == 0 ? std::string() : std::to_string(*n);
  };
  for (size_t d = 0; d < engine.documents.size(); ++d) {
    const DocumentResult& document = engine.documents[d];
    const std::string& path = document.path;
    std::vector<std::string> row = {FolderOf(path),
                                    util::FileNameOf(path),
                                    count(document.words),
                                    count(document.letters),
                                    document.outcome.failed ? "failed" : "ok",
                                    document.outcome.failed ? document.outcome.error : "",
                                    engine.DocumentEngine(d)};
    for (size_t t = 0; t < engine.RunTaskCount(); ++t) {
      row.push_back(t < document.changes.tasks.size()
                        ? ChangeText(document.changes.tasks[t], "", "")
                        : std::string());
    }
    csv += util::CsvRecord(row);
  }
  return csv;
}

}  // namespace plenwick::engine
