#pragma once
// A file filter as users of Windows file searches know it: several wildcard patterns
// separated by ";", where a three-character extension also finds longer extensions that
// begin with it ("*.doc" finds "b.docx", through the short-name alias such files carry on
// Windows) and a pattern ending in ".*" also finds names without a dot ("*.*" finds
// "README"). The same rules hold on every platform, so a filter finds the same documents
// wherever the program runs.

#include <string_view>

namespace plenwick::util {

// Matches one name against one pattern, both UTF-8.
using PatternMatch = bool (*)(std::string_view name, std::string_view pattern);

// True when `name` matches any pattern of `filter`. An empty filter, or one holding only
// separators, matches nothing.
bool MatchesFilter(std::string_view name, std::string_view filter);
// The same rules over another matcher for the single patterns (for instance one that folds
// the case of every letter, not only ASCII).
bool MatchesFilter(std::string_view name, std::string_view filter, PatternMatch match);

}  // namespace plenwick::util
