#pragma once
// Comma-separated values as RFC 4180 writes them: fields holding a comma, a quote or a
// line break are quoted, quotes inside doubled; records end in CR LF.

#include <string>
#include <string_view>
#include <vector>

namespace plenwick::util {

// The UTF-8 byte-order mark, which tells spreadsheet programs the file's encoding.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string CsvField(std::string_view text);
// The fields joined by commas, ending in CR LF.
std::string CsvRecord(const std::vector<std::string>& fields);

}  // namespace plenwick::util
