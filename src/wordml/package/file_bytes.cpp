#include "wordml/package/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "util/file_paths.h"

namespace plenwick::wordml {

namespace fs = std::filesystem;

std::string ReadFileBytes(const std::string& path) {
  const fs::path p = util::PathFromUtf8(path);
  std::error_code ec;
  const auto size = fs::file_size(p, ec);
  if (ec) throw std::runtime_error("Cannot read \"" + path + "\": " + ec.message());
  if (size > kMaxDocumentFileSize) {
    throw std::runtime_error("\"" + path + "\" is too large to be a document (" +
                             std::to_string(size >> 20) + " MB)");
  }
  std::ifstream in(p, std::ios::binary);
#ifdef _WIN32
  if (!in) {
    throw std::runtime_error("Cannot open \"" + path +
                             "\" for reading: it may be open in another program");
  }
#else
  if (!in) throw std::runtime_error("Cannot open \"" + path + "\" for reading");
#endif
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<uint64_t>(in.gcount()) != size) {
    throw std::runtime_error("Cannot read \"" + path + "\": the file changed while it was read");
  }
  return bytes;
}

std::string ReadFileStart(const std::string& path, size_t count) {
  std::ifstream in(util::PathFromUtf8(path), std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open \"" + path + "\" for reading");
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  if (in.bad()) throw std::runtime_error("Cannot read \"" + path + "\"");
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

namespace {

std::string TempName(const fs::path& target) {
  // One generator per thread: runs save documents from several workers at once.
  thread_local std::mt19937_64 random{std::random_device{}()};
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, "%016llx",
                static_cast<unsigned long long>(random()));
  return "." + util::PathToUtf8(target.filename()) + "." + suffix + ".tmp";
}

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw std::runtime_error("Cannot save \"" + path + "\": " + what);
}

#ifndef _WIN32
// What a failed write means to the user, with the system's own words after it.
std::string WriteFailure(int error) {
  const std::string system = std::strerror(error);
  switch (error) {
    case ENOSPC:
    case EDQUOT: return "the disk is full or the quota is used up (" + system + ")";
    case EFBIG: return "the file would be larger than this program may write (" + system + ")";
    default: return system;
  }
}

std::string CreateFailure(int error) {
  const std::string system = std::strerror(error);
  if (error == EACCES || error == EPERM || error == EROFS) {
    return "its folder cannot be written (" + system + ")";
  }
  return WriteFailure(error);
}
#endif

}  // namespace

#ifndef _WIN32

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const fs::path target = util::PathFromUtf8(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  struct stat original {};
  const bool exists = ::stat(target.c_str(), &original) == 0;
  if (exists && !S_ISREG(original.st_mode)) Fail(path, "it is not a regular file");

  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = folder / TempName(target);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) Fail(path, CreateFailure(errno));
  }
  if (fd < 0) Fail(path, "no temporary file could be created");

  auto abandon = [&](const std::string& why) {
    ::close(fd);
    ::unlink(temp.c_str());
    Fail(path, why);
  };
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      abandon(WriteFailure(errno));
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  const mode_t mode = exists ? (original.st_mode & 07777) : 0666 & ~[] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
  }();
  if (::fchmod(fd, mode) != 0) abandon(std::strerror(errno));
  // No fsync: the rename already guarantees that readers see either the old or the new
  // whole file, and a flush per document would cost more than processing it.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    Fail(path, WriteFailure(error));
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const std::string why = CreateFailure(errno);
    ::unlink(temp.c_str());
    Fail(path, why);
  }
}

#else

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const fs::path target = util::PathFromUtf8(path);
  const fs::path temp = target.parent_path() / TempName(target);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      Fail(path, "the temporary file could not be written (the disk may be full, or the folder "
                 "cannot be written)");
    }
  }
  std::error_code ec;
  if (fs::exists(target)) fs::permissions(temp, fs::status(target).permissions(), ec);
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    // ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION, ERROR_ACCESS_DENIED: another program
    // holds the document open (Word, a viewer, a sync client).
    const int code = ec.value();
    if (code == 32 || code == 33 || code == 5) {
      Fail(path, "it is open in another program (" + ec.message() + ")");
    }
    Fail(path, ec.message());
  }
}

#endif

}  // namespace plenwick::wordml
