#include "search/wildcard_match.h"

#include <QString>

#include "util/filter_match.h"
#include "util/wildcard.h"

namespace plenwick::search {

namespace {

bool SameLetter(QChar a, QChar b) {
  return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// One pattern against one name, folding the case of every letter; '?' stands for one
// UTF-16 unit.
bool MatchOnePattern(QStringView pattern, QStringView name) {
  return util::MatchesWildcardWith(name, pattern, &SameLetter,
                                   [](QStringView, size_t) { return size_t{1}; });
}

bool MatchOneUtf8(std::string_view name, std::string_view pattern) {
  const auto fromUtf8 = [](std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
  };
  return MatchOnePattern(fromUtf8(pattern), fromUtf8(name));
}

}  // namespace

bool WildcardMatch(QStringView pattern, QStringView name) {
  if (pattern.isEmpty()) return false;
  // The common case, one pattern that matches as written, needs no conversion.
  if (!pattern.contains(u';') && MatchOnePattern(pattern, name)) return true;
  const QByteArray filter = pattern.toUtf8();
  const QByteArray entry = name.toUtf8();
  return util::MatchesFilter(std::string_view(entry.constData(), entry.size()),
                             std::string_view(filter.constData(), filter.size()), &MatchOneUtf8);
}

}  // namespace plenwick::search
