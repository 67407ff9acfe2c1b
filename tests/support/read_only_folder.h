#pragma once
// A folder nobody may write in, holding the files it is given: its permissions for an
// ordinary user; a read-only mount for an administrator, whom permissions do not stop
// (ok() is false where mounting is refused). Made writable again when it goes.

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace plenwick::testing {

class ReadOnlyFolder {
 public:
  ReadOnlyFolder(const std::filesystem::path& folder, const std::map<std::string, std::string>& files)
      : folder_(folder) {
    namespace fs = std::filesystem;
    fs::create_directories(folder_);
#ifdef _WIN32
    // Folder permissions do not stop writes there: no such folder can be made (ok() is false).
    (void)files;
#else
    const std::string q = "'" + folder_.string() + "'";
    if (::geteuid() == 0) {
      mounted_ = std::system(("mount -t tmpfs -o size=4m tmpfs " + q + " 2>/dev/null").c_str()) == 0;
      if (!mounted_) return;
    }
    for (const auto& [name, bytes] : files) std::ofstream(folder_ / name, std::ios::binary) << bytes;
    if (mounted_) {
      ok_ = std::system(("mount -o remount,ro " + q + " 2>/dev/null").c_str()) == 0;
    } else {
      fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
      ok_ = true;
    }
#endif
  }
  ~ReadOnlyFolder() {
    if (mounted_) {
      if (std::system(("umount '" + folder_.string() + "'").c_str()) != 0) std::abort();
    } else if (ok_) {
      std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    }
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  bool ok() const { return ok_; }

 private:
  std::filesystem::path folder_;
  bool ok_ = false, mounted_ = false;
};

}  // namespace plenwick::testing
