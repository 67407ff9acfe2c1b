#include "util/file_stamp.h"

#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "util/file_paths.h"

namespace plenwick::util {

#ifndef _WIN32

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  FileStamp s;
  s.device = static_cast<uint64_t>(st.st_dev);
  s.inode = static_cast<uint64_t>(st.st_ino);
  s.size = static_cast<uint64_t>(st.st_size);
  s.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

#else

std::optional<FileStamp> StampOf(const std::string& path) {
  std::error_code ec;
  const auto p = PathFromUtf8(path);
  FileStamp s;
  s.size = std::filesystem::file_size(p, ec);
  if (ec) return std::nullopt;
  s.modifiedNs = static_cast<int64_t>(std::filesystem::last_write_time(p, ec).time_since_epoch().count());
  if (ec) return std::nullopt;
  return s;
}

#endif

std::string ChangedSince(const std::string& path, const FileStamp& read) {
  const std::optional<FileStamp> now = StampOf(path);
  if (!now) return "it was deleted or moved during the run";
  if (*now != read) return "another program changed or replaced it during the run";
  return "";
}

}  // namespace plenwick::util
