#pragma once
// The files of a run record and how they are written: each through a temporary file
// beside it, so that a record never holds a half-written file under its own name. A
// record's folder is named after the local date and time it was made,
// "2026-12-13_14-05-09", with "_2", "_3", ... for later runs of the same second.

#include <ctime>
#include <string>
#include <vector>

#include "util/file_replace.h"

namespace plenwick::history {

inline constexpr const char* kReportFile = "report.txt";
inline constexpr const char* kCsvFile = "results.csv";
inline constexpr const char* kJsonFile = "results.jsonl";
inline constexpr const char* kTasksFile = "tasks.json";
inline constexpr const char* kManifestFile = "run.json";  // written last: a record is complete with it
inline constexpr const char* kUndoFile = "undo.json";
// Every file a record may hold, for pruning (a temporary one a crash left included).
std::vector<std::string> RecordFileNames();
// The suffix of a file being written.
inline constexpr const char* kTemporarySuffix = util::kReplacingSuffix;

// "2026-12-13 14:05:09" for `when` in local time.
std::string LocalTimeText(std::time_t when);

// Makes a new, empty record folder under `runsFolder` (made when missing) named after
// `when`; returns its path. Raises HistoryError.
std::string MakeRecordFolder(const std::string& runsFolder, std::time_t when);

// True for the name of a record folder (and nothing else in a runs folder).
bool IsRecordName(const std::string& name);
// Oldest first: by date and time, then by the number after it.
bool RecordNameBefore(const std::string& a, const std::string& b);

// `folder` + separator + `name`, UTF-8.
std::string PathIn(const std::string& folder, const std::string& name);

// Writes `bytes` to `path` through a temporary file beside it. Raises HistoryError
// naming the file.
void WriteFileReplacing(const std::string& path, const std::string& bytes);
// The whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace plenwick::history
