#include "history_fixture.h"

#include <fstream>
#include <iterator>
#include <algorithm>
#include <unistd.h>

#include "util/file_stamp.h"

namespace plenwick::testing {

HistoryTest::HistoryTest() {
  static int instance = 0;
  const auto root = std::filesystem::temp_directory_path() /
                    ("plenwick-history-" + std::to_string(::getpid()) + "-" + std::to_string(++instance));
  std::filesystem::remove_all(root);
  folder = root / "documents";
  runs = root / "runs";
  std::filesystem::create_directories(folder);
}

HistoryTest::~HistoryTest() {
  std::error_code ec;
  std::filesystem::remove_all(folder.parent_path(), ec);
}

void HistoryTest::Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.flush()) << path;
}

std::string HistoryTest::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> HistoryTest::Names(const std::filesystem::path& where) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(where)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

engine::DocumentResult HistoryTest::Saved(const std::string& name) {
  engine::DocumentResult result = FailedBeforeSave(name);
  result.outcome = {};
  // Written beside and renamed over, as a save replaces the file.
  Write(Path(name + ".saving"), name + " as the run left it");
  std::filesystem::rename(Path(name + ".saving"), Path(name));
  result.savedStamp = util::StampOf(result.path);
  return result;
}

engine::DocumentResult HistoryTest::FailedBeforeSave(const std::string& name) {
  Write(Path(name), name + " as it was");
  std::filesystem::copy_file(Path(name), Path("old_" + name));
  engine::DocumentResult result;
  result.state = engine::DocumentResult::kDone;
  result.path = Path(name);
  result.backupPath = Path("old_" + name);
  result.outcome = {true, "Disk full"};
  result.engine = "built-in engine";
  return result;
}

history::RunRecord HistoryTest::Record(std::vector<engine::DocumentResult> results) const {
  history::RunRecord record;
  record.program = "Plenwick";
  record.backup = true;
  record.report = {"Date / Time....................: 13/12/2026 14:05:09", "", "Totals"};
  record.csv = "Folder,File name\r\n";
  record.results = std::move(results);
  return record;
}

}  // namespace plenwick::testing
