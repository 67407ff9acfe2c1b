#pragma once
// The batch host of the command line: every named document is a checked row; progress
// goes to standard error when that is a terminal.

#include <functional>
#include <string>
#include <vector>

#include "batch_options.h"
#include "engine/batch_host.h"

namespace plenwick::cli {

class ConsoleHost : public engine::BatchHost {
 public:
  ConsoleHost(std::vector<std::string> documents, const BatchOptions& options, bool showProgress);

  int rowCount() const override { return static_cast<int>(documents_.size()); }
  // Every row, until the run is interrupted: the rows after that are skipped.
  bool rowChecked(int) const override;
  int skippedRows() const { return skipped_; }
  std::string rowPath(int row) const override { return documents_[row]; }
  void selectRow(int row) override;
  bool backupChecked() const override { return options_.backup; }
  std::string passwordText() const override { return options_.password; }
  int taskCount() const override { return static_cast<int>(options_.tasks.size()); }
  const engine::TActionTask& task(int index) const override { return *options_.tasks[index]; }
  void showProcessing(bool visible) override;
  void setProgressMaximum(int) override {}
  // The engine moves the progress on after each document's result is recorded.
  void setProgressPosition(int) override {
    if (documentDone) documentDone();
  }
  void repaintProgress() override {}

  // Called whenever a document may have been finished.
  std::function<void()> documentDone;

 private:
  std::vector<std::string> documents_;
  const BatchOptions& options_;
  bool showProgress_;
  mutable int skipped_ = 0;
};

}  // namespace plenwick::cli
