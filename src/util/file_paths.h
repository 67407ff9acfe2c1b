#pragma once
// Path helpers shared by the engine, the search and the programs. Paths travel through
// the system as UTF-8 strings; these turn them into filesystem paths and back.

#include <filesystem>
#include <string>

namespace plenwick::util {

std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// The file-name part of a path: what follows the last separator ("/" everywhere,
// also "\" and ":" on Windows).
std::string FileNameOf(const std::string& path);

// The backup beside a document: same folder, "old_" before the file name.
std::string BackupPathFor(const std::string& path);

// True when the path names an existing regular file (a folder does not count).
bool IsExistingFile(const std::string& path);

}  // namespace plenwick::util
