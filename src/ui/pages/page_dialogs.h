#pragma once
// Every modal box the pages show goes through here, so that the main window can route
// them to its own boxes and tests can answer them in advance.

#include <QString>

class QWidget;

namespace plenwick::ui {

class PageDialogs {
 public:
  virtual ~PageDialogs() = default;
  // Box "Confirm" with a question icon, Yes (default) and No; Esc answers No.
  virtual bool Confirm(QWidget* parent, const QString& text);
  // The application's standard error box: its title, the text (see ErrorBoxText), an
  // error icon and OK.
  virtual void ShowError(QWidget* parent, const QString& text);
  // The save dialog with `filter`, no default extension and no overwrite prompt; an
  // empty name when the user cancels.
  virtual QString SaveFileName(QWidget* parent, const QString& filter);
};

// The text of the standard error box: a full stop is added when the last character
// sorts after ".".
QString ErrorBoxText(const QString& text);

}  // namespace plenwick::ui
