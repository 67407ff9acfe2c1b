#pragma once
// The journal of a run: one JSON line per finished document, appended and flushed as the
// document finishes, so that a run killed at any point can be resumed with the documents
// it finished skipped. Before a document is saved a "saving" line records its counts and
// the identity of the file as it was: when the run is killed between the save and the
// finished line, the resumed run sees the file replaced and takes the document as done,
// and when the file is unchanged the document is processed again. Each document's
// changes are thus applied exactly once.

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "engine/parallel_run.h"

namespace plenwick::cli {

class Journal {
 public:
  // Reads what the journal at `path` holds (nothing when it does not exist yet), drops a
  // last line cut short by a kill, and opens it for appending. Raises
  // std::runtime_error when it cannot be read or written.
  explicit Journal(const std::string& path);
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Documents already finished, by path.
  const std::map<std::string, engine::DocumentResult>& Done() const { return done_; }
  // Appends the line and flushes it to the file. Raises when the write fails. Any thread.
  void Append(const engine::DocumentResult& result, size_t index);
  // The "saving" line of a document about to be saved over `result.path`.
  void AppendSaving(const engine::DocumentResult& result, size_t index);

  // What identifies the file at `path` as it is now (device, inode, size, modification
  // time); empty when there is no such file. A save replaces the file: the identity changes.
  static std::string FileIdentity(const std::string& path);

 private:
  std::string path_;
  void Write(const std::string& line);

  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::map<std::string, engine::DocumentResult> done_;
};

}  // namespace plenwick::cli
