#pragma once
// Asks the desktop to open a file or an address with whatever is registered for it.
// The answer is not looked at. A test installs an interceptor that records the request.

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
