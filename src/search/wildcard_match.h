#pragma once
// File-name wildcards as the folder search understands them: "*" matches any run of
// characters, "?" any one character, everything else itself without regard to letter
// case (documents mostly come from machines whose file systems ignore case). A filter may
// hold several patterns separated by ";", and follows the Windows rules for short
// extensions and ".*" (see util/filter_match.h).

#include <QStringView>

namespace plenwick::search {

// True when `name` matches `pattern` as a whole. An empty pattern matches nothing.
bool WildcardMatch(QStringView pattern, QStringView name);

}  // namespace plenwick::search
