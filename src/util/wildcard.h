#pragma once

#include <string_view>

namespace plenwick::util {

// Matches a file name against a pattern of '*' (any run) and '?' (one character),
// without regard to the case of ASCII letters: documents mostly come from systems whose
// file names ignore case. Multi-byte UTF-8 sequences compare byte for byte; '?' stands
// for one whole character.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace plenwick::util
