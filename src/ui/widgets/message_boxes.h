#pragma once
// Every modal message box of the program goes through here. A test installs an
// interceptor, which is asked instead of showing a box and gives the answer.

#include <QMessageBox>
#include <QString>

#include <functional>

namespace plenwick::ui {

struct BoxRequest {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
  QMessageBox::StandardButton escapeButton = QMessageBox::Ok;
};

// The error text as the error box shows it: a full stop is added when the last
// character sorts after "." ("Disk full" gets one, "Disk full!" does not).
QString ErrorBoxText(const QString& text);

class MessageBoxes {
 public:
  using Interceptor = std::function<QMessageBox::StandardButton(const BoxRequest&)>;

  // Shows the box modally over `parent` and returns the button pressed.
  static QMessageBox::StandardButton Show(QWidget* parent, const BoxRequest& request);
  // Shows the box over `parent` (window-modal) and returns at once: the caller's own loop
  // goes on while the box is open, and `answered` gets the button pressed. An interceptor
  // answers at once, unless its answer is NoButton: then the real box is shown.
  static void Ask(QWidget* parent, const BoxRequest& request,
                  std::function<void(QMessageBox::StandardButton)> answered);

  // A plain box with an OK button; the caption is the application's title.
  static void Inform(QWidget* parent, const QString& text);
  // "Confirm", a question icon, Yes (the default) and No (also Esc). True on Yes.
  static bool Confirm(QWidget* parent, const QString& text);
  // The same question without waiting for the answer (see Ask): true on Yes.
  static void ConfirmLater(QWidget* parent, const QString& text, std::function<void(bool)> answered);
  // The standard error box: the application's title, the text as ErrorBoxText gives
  // it, an error icon and OK.
  static void Error(QWidget* parent, const QString& text);

  // Replaces showing boxes until reset with an empty interceptor.
  static void SetInterceptor(Interceptor interceptor);
};

}  // namespace plenwick::ui
