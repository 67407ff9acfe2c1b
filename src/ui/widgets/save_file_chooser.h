#pragma once
// The modal save dialog: a file name chosen with one filter, no default extension and
// no overwrite prompt. A test installs an interceptor that answers in place of the
// dialog.

#include <QString>

#include <functional>

class QWidget;

namespace plenwick::ui {

class SaveFileChooser {
 public:
  // Gets the filter and returns the chosen name, empty when the user cancelled.
  using Interceptor = std::function<QString(const QString& filter)>;

  // Runs the dialog over `owner`; the chosen name, or empty when cancelled. The dialog
  // opens in StartFolder(), and a chosen name makes its folder the next start folder.
  static QString Execute(QWidget* owner, const QString& filter);
  // The folder of the last name chosen in this session, or else the user's documents
  // folder (the home folder where there is none).
  static QString StartFolder();
  static void SetInterceptor(Interceptor interceptor);
};

}  // namespace plenwick::ui
