#pragma once
// What each task changed in each document of a run, laid out as the log page's table
// shows it: one row per document, one column per task, and a totals row.

#include <string>
#include <vector>

#include "engine/run_results.h"

namespace plenwick::engine {

struct ChangeTable {
  struct Row {
    std::string name;  // the file name; the totals row reads "Totals"
    std::string path;  // the full path; empty for the totals row
    std::vector<std::string> cells;  // a number, "not known", or empty when not taken
  };
  std::vector<std::string> columns;  // the tasks, named as the task list shows them
  // Per column: a replace task that changed nothing in any document.
  std::vector<bool> changedNothing;
  std::vector<Row> rows;
  Row totals;
};

constexpr const char* kNotKnown = "not known";

ChangeTable BuildChangeTable(const RunResults& engine, const std::vector<std::string>& taskCaptions);

}  // namespace plenwick::engine
