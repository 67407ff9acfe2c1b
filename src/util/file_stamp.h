#pragma once
// What identifies one version of a file on disk: which file it is and when it last
// changed. A document is read under one stamp and may only be saved over that same
// version; another program's change or deletion in between is noticed, not overwritten.

#include <cstdint>
#include <optional>
#include <string>

namespace plenwick::util {

struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;  // 0 where the system has no such number
  uint64_t size = 0;
  int64_t modifiedNs = 0;
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs;
  }
  bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

// The stamp of the file at `path`; nullopt when there is no such file.
std::optional<FileStamp> StampOf(const std::string& path);

// Why the file at `path` is no longer the version stamped `read`, as the end of a sentence
// ("it was deleted during the run"); empty when it still is.
std::string ChangedSince(const std::string& path, const FileStamp& read);

}  // namespace plenwick::util
