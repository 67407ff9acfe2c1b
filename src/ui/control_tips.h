#pragma once
// A tooltip for every control of the program's windows that does something: what it does
// and, where there is one, its key. Controls that already carry a tip of their own (set
// where they are built because it changes with their state) keep it.

class QWidget;

namespace plenwick::ui {

void GiveControlsTheirTips(QWidget& root);

}  // namespace plenwick::ui
