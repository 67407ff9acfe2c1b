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
  const fs::path file = util::PathFromUtf8(path);
#ifndef _WIN32
  // The save writes a new file beside the document and renames it over the document: the
  // folder must take it. (The document's own permissions do not stop that, and the new
  // file keeps them.)
  std::error_code ec;
  const fs::path folder = fs::absolute(file, ec).parent_path();
  if (!ec && WriteRefused(folder)) {
    throw std::runtime_error("The document cannot be saved: its folder " + folder.string() +
                             " cannot be written; it was left as it is");
  }
#else
  // A file with the read-only attribute cannot be replaced. (A folder's rights are not
  // seen without writing in it.)
  std::error_code ec;
  const fs::perms perms = fs::status(file, ec).permissions();
  if (!ec && (perms & fs::perms::owner_write) == fs::perms::none) {
    throw std::runtime_error("The document cannot be saved: it is read-only; it was left as it is");
  }
#endif
}

}  // namespace plenwick::engine
