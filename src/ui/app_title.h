#pragma once
// The application's title.

#include <QString>

namespace plenwick::ui {

// The program file's name without folder and extension, every character after the
// first in lower case: "/opt/x/PLENWICK.bin" gives "Plenwick".
QString ApplicationTitleFrom(const QString& programPath);

}  // namespace plenwick::ui
