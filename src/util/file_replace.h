#pragma once
// Writing a whole file so that a reader never meets it half-written: the bytes go to a
// temporary file beside it, which then replaces it.

#include <string>

namespace plenwick::util {

// The suffix of that temporary file.
inline constexpr const char* kReplacingSuffix = ".plenwick-tmp";

// Writes `bytes` to `path` through `path` + kReplacingSuffix. False when it cannot; then
// `why` (when given) holds the system's reason, empty when the write itself failed, and no
// temporary file is left.
bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string* why = nullptr);

}  // namespace plenwick::util
