#pragma once
// Where the help page and the home page are.

#include <QString>
#include <QUrl>

namespace plenwick::ui {

// "Help/plenwick.html" in the program's folder, or for an installed program whose folder
// has none, "../share/plenwick/plenwick.html" from it.
QString HelpFilePath();
// The project's home page; the help page when the build names none.
QUrl HomePageUrl();

}  // namespace plenwick::ui
