#pragma once
// The journal of a run: one JSON line per finished document, appended and flushed as the
// document finishes, so that a run killed at any point can be resumed with the documents
// it finished skipped.

#include <cstdio>
#include <map>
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
  // Appends the line and flushes it to the file. Raises when the write fails.
  void Append(const engine::DocumentResult& result, size_t index);

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  std::map<std::string, engine::DocumentResult> done_;
};

}  // namespace plenwick::cli
