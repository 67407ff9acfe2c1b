#include "journal.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>


#include "engine/result_json.h"

#include <nlohmann/json.hpp>
#ifndef _WIN32
#include <sys/stat.h>
#endif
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
    std::map<std::string, engine::IndexedResult> saving;
    for (auto& line : engine::ReadResultLines(lines, path, false)) {
      if (!line.saving.empty()) {
        saving[line.result.path] = std::move(line);
      } else {
        saving.erase(line.result.path);
        done_.emplace(line.result.path, std::move(line.result));
      }
    }
    // Killed while saving: the save happened when the file is no longer the one it was.
    for (auto& [document, line] : saving) {
      if (FileIdentity(document) != line.saving) done_.emplace(document, std::move(line.result));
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
  Write(engine::ResultJson(result, index));
}

void Journal::AppendSaving(const engine::DocumentResult& result, size_t index) {
  std::string line = engine::ResultJson(result, index);
  line.insert(line.size() - 1, ",\"saving\":" + nlohmann::json(FileIdentity(result.path)).dump());
  Write(line);
}

void Journal::Write(const std::string& text) {
  const std::string line = text + "\n";
  std::lock_guard<std::mutex> lock(mutex_);
  // Flushed at once: a kill leaves at most the last line incomplete.
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
    throw std::runtime_error("cannot write the journal \"" + path_ + "\"");
  }
}

std::string Journal::FileIdentity(const std::string& path) {
#ifdef _WIN32
  std::error_code ec;
  const fs::path file = util::PathFromUtf8(path);
  const auto size = fs::file_size(file, ec);
  if (ec) return {};
  const auto time = fs::last_write_time(file, ec);
  if (ec) return {};
  return std::to_string(size) + ":" + std::to_string(time.time_since_epoch().count());
#else
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
         std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec);
#endif
}

}  // namespace plenwick::cli
