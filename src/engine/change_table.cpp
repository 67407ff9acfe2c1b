#include "engine/change_table.h"

#include "engine/preview_report.h"
#include "util/file_paths.h"

namespace plenwick::engine {

ChangeTable BuildChangeTable(const RunResults& engine,
                             const std::vector<std::string>& taskCaptions) {
  ChangeTable table;
  const size_t tasks = engine.RunTaskCount();
  const auto totals = ChangeTotals(engine.Changes(), tasks);
  for (size_t t = 0; t < tasks; ++t) {
    const TaskKind kind = engine.RunTaskKind(t);
    table.columns.push_back(TaskCaption(engine, taskCaptions, t, kind));
    table.changedNothing.push_back(ChangedNothing(kind, totals[t]));
  }
  for (const auto& document : engine.documents) {
    ChangeTable::Row row{util::FileNameOf(document.path), document.path, {}};
    for (size_t t = 0; t < tasks; ++t) {
      row.cells.push_back(t < document.changes.tasks.size()
                              ? ChangeText(document.changes.tasks[t], kNotKnown, "")
                              : std::string());
    }
    table.rows.push_back(std::move(row));
  }
  table.totals.name = "Totals";
  for (const auto& total : totals) table.totals.cells.push_back(ChangeText(total, kNotKnown, ""));
  return table;
}

}  // namespace plenwick::engine
