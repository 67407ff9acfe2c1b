#include "engine/save_checks.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>

#include <cerrno>
#endif

#include "util/file_paths.h"
#include "util/owner_file.h"

namespace plenwick::engine {

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
// Writing is refused here (a file that is gone is not read-only).
bool WriteRefused(const fs::path& path) {
  return ::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}
#endif

}  // namespace

bool MayChangeDocuments(const RunRequest& request) {
  if (!request.password.empty()) return true;
  for (const auto& task : request.tasks) {
    if (ChangesDocuments(task.Kind)) return true;
  }
  return false;
}

bool WouldBeSaved(const DocumentChanges& changes, const std::string& password,
                  bool canHoldPassword) {
  for (const ChangeCount& change : changes.tasks) {
    if (change.state == ChangeCount::State::NotKnown) return true;
    if (change.counted() && change.count != 0) return true;
  }
  // A document that was protected was opened with this very password: putting it again
  // changes nothing. Not knowing is taken as a change.
  return !password.empty() && canHoldPassword && changes.before != Protection::Protected;
}

void RefuseIfOpenInWord(const std::string& path) {
  const auto owner = util::FindOwnerFile(path);
  if (!owner) return;
  const std::string who = owner->user.empty() ? "an unknown user" : owner->user;
  throw std::runtime_error("The document is open in Word by " + who + " (owner file " +
                           util::FileNameOf(owner->path) + "); it was left as it is");
}

void RefuseIfNotWritable(const std::string& path) {
  std::error_code ec;
  const fs::path file = util::PathFromUtf8(path);
#ifndef _WIN32
  // The folder first: on a read-only mount the file is read-only too, and the folder is
  // what to mend. (On Windows a folder's rights are not seen without writing in it.)
  const fs::path folder = fs::absolute(file, ec).parent_path();
  if (!ec && WriteRefused(folder)) {
    throw std::runtime_error("The document cannot be saved: its folder " + folder.string() +
                             " cannot be written; it was left as it is");
  }
#endif
  // No write permission for anyone: the read-only attribute on Windows, and a file its
  // owner marked read-only elsewhere, also for an administrator whom it would not stop.
  constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const fs::perms perms = fs::status(file, ec).permissions();
  bool readOnly = !ec && (perms & kAnyWrite) == fs::perms::none;
#ifndef _WIN32
  readOnly = readOnly || WriteRefused(file);  // permissions that keep this user out
#endif
  if (readOnly) {
    throw std::runtime_error("The document cannot be saved: it is read-only; it was left as it is");
  }
}

}  // namespace plenwick::engine
