#pragma once
// File-name wildcards: '*' stands for any run of characters, '?' for one character, and
// every other character for itself.

#include <cstddef>
#include <string_view>
#include <type_traits>

namespace plenwick::util {

// Matches a file name against a pattern without regard to the case of ASCII letters:
// documents mostly come from systems whose file names ignore case. Multi-byte UTF-8
// sequences compare byte for byte; '?' stands for one whole character.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// The matcher itself, for texts of any code unit (std::string_view, QStringView):
// same(patternUnit, nameUnit) compares a unit of the pattern with one of the name, and
// step(name, at) says how many units the character at name[at] takes, which is what '?'
// consumes. Greedy, with one back-tracking point at the last '*': linear in practice,
// never exponential.
template <typename Text, typename Same, typename Step>
bool MatchesWildcardWith(const Text& name, const Text& pattern, Same same, Step step) {
  using Unit = std::decay_t<decltype(pattern[0])>;
  const Unit star = Unit(u'*');
  const Unit one = Unit(u'?');
  const size_t nameSize = static_cast<size_t>(name.size());
  const size_t patternSize = static_cast<size_t>(pattern.size());
  constexpr size_t kNoStar = static_cast<size_t>(-1);
  size_t n = 0, p = 0;
  size_t starP = kNoStar, starN = 0;
  while (n < nameSize) {
    if (p < patternSize && pattern[p] == star) {
      starP = p++;
      starN = n;
    } else if (p < patternSize && pattern[p] == one) {
      ++p;
      n += step(name, n);
    } else if (p < patternSize && same(pattern[p], name[n])) {
      ++p;
      ++n;
    } else if (starP != kNoStar) {
      p = starP + 1;
      starN += step(name, starN);
      n = starN;
    } else {
      return false;
    }
  }
  while (p < patternSize && pattern[p] == star) ++p;
  return p == patternSize;
}

}  // namespace plenwick::util
