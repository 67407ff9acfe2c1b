#pragma once
// Asks the desktop to open a file or an address with whatever is registered for it.
// When the desktop cannot (no program is registered, or the platform has no desktop at
// all), the call raises an error naming what could not be opened, which the handler's
// guard shows in the standard error box. A test installs an interceptor that records the
// request.

#include <QString>
#include <QUrl>

#include <functional>

namespace plenwick::ui {

class ShellOpen {
 public:
  using Interceptor = std::function<void(const QUrl&)>;

  static void File(const QString& path);
  static void Url(const QUrl& url);
  static void SetInterceptor(Interceptor interceptor);
};

}  // namespace plenwick::ui
