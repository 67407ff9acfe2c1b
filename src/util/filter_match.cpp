#include "util/filter_match.h"

#include <cstddef>

#include "util/utf8.h"
#include "util/wildcard.h"

namespace plenwick::util {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// Windows gives a file whose extension is longer than three characters a short alias whose
// extension is the first three of them, and file searches match that alias too.
bool MatchesThroughShortExtension(std::string_view name, std::string_view pattern,
                                  PatternMatch match) {
  const size_t patternDot = pattern.rfind('.');
  const size_t nameDot = name.rfind('.');
  if (patternDot == std::string_view::npos || nameDot == std::string_view::npos) return false;
  const std::string_view patternExt = pattern.substr(patternDot + 1);
  const std::string_view nameExt = name.substr(nameDot + 1);
  if (CharacterCount(patternExt) != 3 || patternExt.find('*') != std::string_view::npos ||
      CharacterCount(nameExt) <= 3) {
    return false;
  }
  return match(name.substr(0, nameDot), pattern.substr(0, patternDot)) &&
         match(LeadingCharacters(nameExt, 3), patternExt);
}

bool MatchesPattern(std::string_view name, std::string_view pattern, PatternMatch match) {
  if (match(name, pattern)) return true;
  constexpr std::string_view kAnyExtension = ".*";
  if (pattern.size() > kAnyExtension.size() &&
      pattern.substr(pattern.size() - kAnyExtension.size()) == kAnyExtension &&
      name.find('.') == std::string_view::npos &&
      match(name, pattern.substr(0, pattern.size() - kAnyExtension.size()))) {
    return true;
  }
  return MatchesThroughShortExtension(name, pattern, match);
}

}  // namespace

bool MatchesFilter(std::string_view name, std::string_view filter, PatternMatch match) {
  while (true) {
    const size_t separator = filter.find(';');
    const std::string_view pattern = Trimmed(filter.substr(0, separator));
    if (!pattern.empty() && MatchesPattern(name, pattern, match)) return true;
    if (separator == std::string_view::npos) return false;
    filter.remove_prefix(separator + 1);
  }
}

bool MatchesFilter(std::string_view name, std::string_view filter) {
  return MatchesFilter(name, filter, &MatchesWildcard);
}

}  // namespace plenwick::util
