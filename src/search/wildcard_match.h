#pragma once
// File-name wildcards as the folder search understands them: "*" matches any run of
// characters, "?" any one character, everything else itself without regard to letter
// case (documents mostly come from machines whose file systems ignore case).

#include <QStringView>

namespace plenwick::search {

// True when `name` matches `pattern` as a whole. An empty pattern matches nothing.
bool WildcardMatch(QStringView pattern, QStringView name);

}  // namespace plenwick::search
