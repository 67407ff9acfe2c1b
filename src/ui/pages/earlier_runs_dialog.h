#pragma once
// The box "Earlier runs": the runs of the history, newest first, one line each; Open
// (or a double click) picks one.

#include <string>
#include <vector>

class QWidget;

namespace plenwick::ui {

class EarlierRunsDialog {
 public:
  // The index of the run picked, or -1 when the user cancels.
  static int Choose(QWidget* parent, const std::vector<std::string>& descriptions);
};

}  // namespace plenwick::ui
