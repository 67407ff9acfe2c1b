#include "search/wildcard_match.h"

namespace plenwick::search {

namespace {

bool SameLetter(QChar a, QChar b) {
  return a == b || a.toCaseFolded() == b.toCaseFolded();
}

}  // namespace

bool WildcardMatch(QStringView pattern, QStringView name) {
  if (pattern.isEmpty()) return false;
  // Greedy scan with one back-track point: linear in practice, never exponential.
  qsizetype p = 0, n = 0;
  qsizetype starAt = -1, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      starAt = p++;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == u'?' || SameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starAt >= 0) {
      p = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

}  // namespace plenwick::search
