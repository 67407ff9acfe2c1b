#include "util/wildcard.h"

#include "util/utf8.h"

namespace plenwick::util {

namespace {

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  return MatchesWildcardWith(
      name, pattern, [](char a, char b) { return Fold(a) == Fold(b); }, &SequenceLengthAt);
}

}  // namespace plenwick::util
