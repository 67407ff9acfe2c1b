#pragma once
// The main window without a mouse: keys that turn the pages, and a name for every control
// that assistive tools read out. The side column of page tabs is painted, not made of
// buttons, so it takes no focus; the keys stand in for it:
//   Ctrl+PgDown / Ctrl+PgUp   the next / previous page (the blank spacer tabs skipped)
//   Alt+0 ... Alt+5           Overview, "1.Select Source", "2.Word Tasks", "3.Process",
//                             "4. Log", Options

class QWidget;

namespace plenwick::ui {

class OfficePager;

void AddPageKeys(QWidget& window, OfficePager& pager);

// Gives every edit, list and indicator of `root` that has no caption of its own the text
// of the label that stands for it (also made its buddy), or a name of its own.
void NameControlsForAssistiveTools(QWidget& root);

}  // namespace plenwick::ui
