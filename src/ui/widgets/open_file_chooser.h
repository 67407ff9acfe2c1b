#pragma once
// The modal open dialog: an existing file chosen with one filter. A test installs an
// interceptor that answers in place of the dialog.

#include <QString>

#include <functional>

class QWidget;

namespace plenwick::ui {

class OpenFileChooser {
 public:
  // Gets the filter and returns the chosen name, empty when the user cancelled.
  using Interceptor = std::function<QString(const QString& filter)>;

  // Runs the dialog over `owner`, in the folder the save dialog would start in.
  static QString Execute(QWidget* owner, const QString& filter);
  static void SetInterceptor(Interceptor interceptor);
};

}  // namespace plenwick::ui
