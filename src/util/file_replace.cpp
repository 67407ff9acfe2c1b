#include "util/file_replace.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "util/file_paths.h"

namespace plenwick::util {

bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string* why) {
  namespace fs = std::filesystem;
  const fs::path target = PathFromUtf8(path);
  fs::path temporary = target;
  temporary += kReplacingSuffix;
  std::error_code ec;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      out.close();
      fs::remove(temporary, ec);
      if (why) why->clear();
      return false;
    }
  }
  fs::rename(temporary, target, ec);
  if (!ec) return true;
  if (why) *why = ec.message();
  fs::remove(temporary, ec);
  return false;
}

}  // namespace plenwick::util
