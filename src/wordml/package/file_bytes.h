#pragma once
// Whole-file reads and the atomic replacement of a file: a document is never left
// half-written, whatever fails.

#include <cstdint>
#include <string>
#include <string_view>

namespace plenwick::wordml {

// Files larger than this are refused before they are read.
constexpr uint64_t kMaxDocumentFileSize = uint64_t{512} << 20;

// Reads the whole file; throws std::runtime_error with a message naming the file.
std::string ReadFileBytes(const std::string& path);
// Reads at most the first `count` bytes of the file, whatever its size; throws
// std::runtime_error with a message naming the file.
std::string ReadFileStart(const std::string& path, size_t count);

// Writes `bytes` to a temporary file in the folder of `path`, then renames it over
// `path`. An existing file's permission bits are carried over. On any failure the
// temporary file is removed, the original is untouched, and std::runtime_error is raised.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace plenwick::wordml
