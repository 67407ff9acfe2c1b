#include "util/file_paths.h"

#include <system_error>

namespace plenwick::util {

namespace {

#ifdef _WIN32
constexpr const char* kSeparators = "\\/:";
#else
constexpr const char* kSeparators = "/";
#endif

}  // namespace

std::filesystem::path PathFromUtf8(const std::string& utf8) {
#ifdef _WIN32
  return std::filesystem::u8path(utf8);
#else
  return std::filesystem::path(utf8);
#endif
}

std::string PathToUtf8(const std::filesystem::path& path) {
#ifdef _WIN32
  return path.u8string();
#else
  return path.string();
#endif
}

std::string FileNameOf(const std::string& path) {
  const auto cut = path.find_last_of(kSeparators);
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string BackupPathFor(const std::string& path) {
  const std::string name = FileNameOf(path);
  std::string folder = path.substr(0, path.size() - name.size());
  if (!folder.empty() && folder.back() != '/'
#ifdef _WIN32
      && folder.back() != '\\'
#endif
  ) {
    folder += '/';
  }
  return folder + "old_" + name;
}

bool IsExistingFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(PathFromUtf8(path), ec);
}

}  // namespace plenwick::util
