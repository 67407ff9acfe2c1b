#pragma once
// run.json, the part of a run record that undo and the list of runs read: what the run
// was, and for each document it saved, the document's path, its backup's path and the
// stamp of each as the run left them. undo.json: what undoing the run put back.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "util/file_stamp.h"

namespace plenwick::history {

struct SavedDocument {
  std::string path;
  std::string backup;  // empty: the run made none
  util::FileStamp stamp;  // the document as the save left it
  std::optional<util::FileStamp> backupStamp;  // the backup as the run left it
};

struct RunManifest {
  std::string program;  // "Plenwick", "plenwick-batch"
  std::string written;  // local date and time, "2026-12-13 14:05:09"
  bool preview = false;
  bool backup = false;  // backups were asked for
  bool stopped = false;
  std::string error;    // the run ended with this error; empty when it did not
  size_t documents = 0;  // listed for the run
  size_t processed = 0;
  size_t failed = 0;
  std::vector<SavedDocument> saved;  // in list order
};

std::string ManifestJson(const RunManifest& manifest);
// Raises HistoryError saying what is wrong (without naming the file).
RunManifest ParseRunManifest(const std::string& json);

// A document an undo put back, and its stamp afterwards.
struct RestoredDocument {
  std::string path;
  util::FileStamp stamp;
};

// Every undo of one run, oldest first.
struct UndoJournal {
  struct Entry {
    std::string when;
    std::vector<RestoredDocument> restored;
    std::vector<std::pair<std::string, std::string>> skipped;  // path, why
  };
  std::vector<Entry> undos;
};

std::string UndoJournalJson(const UndoJournal& journal);
// Raises HistoryError saying what is wrong.
UndoJournal ParseUndoJournal(const std::string& json);

}  // namespace plenwick::history
