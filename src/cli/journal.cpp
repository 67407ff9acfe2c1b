#include "journal.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>


#include "result_json.h"
#include "util/file_paths.h"

namespace plenwick::cli {

namespace fs = std::filesystem;

Journal::Journal(const std::string& path) : path_(path) {
  const fs::path file = util::PathFromUtf8(path);
  std::error_code ec;
  if (fs::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the journal \"" + path + "\"");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // A line without its line break was being written when the run was killed: it is
    // cut off, and the document it names is processed again.
    const size_t end = text.rfind('\n');
    const size_t complete = end == std::string::npos ? 0 : end + 1;
    if (complete < text.size()) {
      text.resize(complete);
      fs::resize_file(file, complete, ec);
      if (ec) throw std::runtime_error("cannot repair the journal \"" + path + "\": " + ec.message());
    }
    std::istringstream lines(text);
    for (auto& line : ReadResultLines(lines, path, false)) {
      done_.emplace(line.result.path, std::move(line.result));
    }
  }
  file_ = std::fopen(path.c_str(), "ab");
  if (!file_) {
    throw std::runtime_error("cannot write the journal \"" + path + "\": " + std::strerror(errno));
  }
}

Journal::~Journal() {
  if (file_) std::fclose(file_);
}

void Journal::Append(const engine::DocumentResult& result, size_t index) {
  const std::string line = ResultJson(result, index) + "\n";
  // One write per line: a kill leaves at most the last line incomplete.
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
    throw std::runtime_error("cannot write the journal \"" + path_ + "\"");
  }
}

}  // namespace plenwick::cli
