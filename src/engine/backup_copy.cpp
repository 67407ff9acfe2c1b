#include "engine/backup_copy.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "util/file_paths.h"
#include "util/file_stamp.h"

namespace plenwick::engine {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& why) {
  // Changing a document whose backup was asked for and not made would lose the only copy
  // of the original: the caller leaves the document alone.
  throw std::runtime_error("backup could not be made: " + why);
}

// The document is still the version the pass opened; raises when it is not.
void CheckUnchanged(const std::string& path, const util::FileStamp* openedAs) {
  const std::string changed = openedAs ? util::ChangedSince(path, *openedAs)
                                       : "it could not be read when it was opened";
  if (!changed.empty()) {
    throw std::runtime_error("The document cannot be saved: " + changed + "; it was left as it is");
  }
}

bool Taken(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

}  // namespace

std::string BackupPathFor(const std::string& path, int generation) {
  std::string backup = util::BackupPathFor(path);
  if (generation > 1) {
    const size_t name = backup.size() - util::FileNameOf(path).size();
    backup.insert(name, std::to_string(generation) + "_");
  }
  return backup;
}

std::string MakeBackup(const std::string& path, bool keepEarlier, const util::FileStamp* openedAs) {
  CheckUnchanged(path, openedAs);
  std::string backupName = BackupPathFor(path, 1);
  if (keepEarlier) {
    // The first free generation; a run makes at most one backup of each document.
    for (int generation = 2; Taken(util::PathFromUtf8(backupName)); ++generation) {
      if (generation == 100000) Fail("no free backup name beside the document");
      backupName = BackupPathFor(path, generation);
    }
  }
  const fs::path backup = util::PathFromUtf8(backupName);
  fs::path temporary = backup;
  temporary += ".plenwick-tmp";

  std::error_code ec;
  // A temporary file a killed run left is removed first (MinGW's libstdc++ would not
  // overwrite it: it takes any two files of one drive for the same file).
  fs::remove(temporary, ec);
  fs::copy_file(util::PathFromUtf8(path), temporary, fs::copy_options::overwrite_existing, ec);
  if (!ec && keepEarlier && Taken(backup)) ec = std::make_error_code(std::errc::file_exists);
  auto discard = [&] {
    std::error_code ignored;
    fs::remove(temporary, ignored);
  };
  if (ec) {
    discard();
    Fail(ec.message());
  }
  try {
    CheckUnchanged(path, openedAs);  // changed while it was copied
  } catch (...) {
    discard();
    throw;
  }
  fs::rename(temporary, backup, ec);
  if (ec) {
    discard();
    Fail(ec.message());
  }
  return backupName;
}

}  // namespace plenwick::engine
