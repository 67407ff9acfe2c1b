#pragma once
// A window-less host for batch runs over the recording word processor.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "automation/automation_error.h"
#include "automation/provider_registry.h"
#include "engine/batch_engine.h"
#include "recording_word.h"

namespace plenwick::testing {

struct Row {
  std::string path;
  bool checked = true;
};

class FakeHost : public engine::BatchHost {
 public:
  std::vector<Row> rows;
  bool backup = false;
  std::string password;
  std::vector<std::unique_ptr<engine::TActionTask>> tasks;
  std::vector<std::string> events;  // what the run drove on the "window"

  engine::TActionTask& AddTask(engine::TaskKind kind) {
    tasks.push_back(engine::CreateTask(kind).task);
    return *tasks.back();
  }
  engine::TActionTask& AddTask(engine::TActionTask task) {
    tasks.push_back(std::make_unique<engine::TActionTask>(std::move(task)));
    return *tasks.back();
  }

  int rowCount() const override { return static_cast<int>(rows.size()); }
  bool rowChecked(int row) const override { return rows[row].checked; }
  std::string rowPath(int row) const override { return rows[row].path; }
  void selectRow(int row) override { events.push_back("select " + std::to_string(row)); }
  bool backupChecked() const override { return backup; }
  std::string passwordText() const override { return password; }
  int taskCount() const override { return static_cast<int>(tasks.size()); }
  const engine::TActionTask& task(int index) const override { return *tasks[index]; }
  void showProcessing(bool visible) override {
    events.push_back(visible ? "processing shown" : "processing hidden");
  }
  void setProgressMaximum(int maximum) override {
    events.push_back("max " + std::to_string(maximum));
  }
  void setProgressPosition(int position) override {
    events.push_back("position " + std::to_string(position));
  }
  void repaintProgress() override {}
};

// Registers a recording word processor under its own identifier for one test.
class EngineTest {
 public:
  EngineTest() {
    automation::RegisterProvider(kProgId, "recording", 0, [this] { return word.Application(); });
    // A fresh folder per test, also when test programs run in parallel: create_directory
    // answers false when the name is taken, and the next name is tried.
    static std::atomic<unsigned> counter{0};
    const auto seed = std::chrono::steady_clock::now().time_since_epoch().count();
    do {
      folder = std::filesystem::temp_directory_path() /
               ("plenwick-engine-" + std::to_string(seed) + "-" + std::to_string(counter++));
    } while (!std::filesystem::create_directory(folder));
  }
  ~EngineTest() {
    automation::UnregisterProvider(kProgId, "recording");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // Creates a document file in the test folder and returns its path.
  std::string Document(const std::string& name, const std::string& content = "doc") {
    const auto path = folder / name;
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) {
      ADD_FAILURE() << "cannot create " << path.string();
      return path.string();
    }
    std::fputs(content.c_str(), f);
    std::fclose(f);
    return path.string();
  }

  static constexpr const char* kProgId = "Test.Word.Application";
  RecordingWord word;
  FakeHost host;
  engine::BatchEngine engine{host, kProgId};
  std::filesystem::path folder;
};

}  // namespace plenwick::testing
