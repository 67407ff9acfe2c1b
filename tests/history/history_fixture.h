#pragma once
// A temporary folder with documents that a simulated run saved over, after copying each
// to its old_ backup, and the results that run would have yielded.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/document_result.h"
#include "history/run_record.h"

namespace plenwick::testing {

class HistoryTest : public ::testing::Test {
 protected:
  HistoryTest();
  ~HistoryTest() override;

  std::string Path(const std::string& name) const { return (folder / name).string(); }
  static void Write(const std::string& path, const std::string& bytes);
  static std::string Read(const std::string& path);
  // The names in `where`, sorted.
  static std::vector<std::string> Names(const std::filesystem::path& where);

  // A document holding "<name> as it was", which the run backs up to old_<name> and
  // saves as "<name> as the run left it" (a new file, as a save makes one); its result.
  engine::DocumentResult Saved(const std::string& name);
  // A document the run backed up but did not save: its pass failed before the save.
  engine::DocumentResult FailedBeforeSave(const std::string& name);
  // A record of a run over `results`, with backups asked for, by the window.
  history::RunRecord Record(std::vector<engine::DocumentResult> results) const;

  std::filesystem::path folder;    // the documents
  std::filesystem::path runs;      // the history
  std::time_t when = 1797168864;  // a fixed moment: records of one test share its second
};

}  // namespace plenwick::testing
