#include "ui/widgets/shell_open.h"

#include <QDesktopServices>

namespace plenwick::ui {

namespace {

ShellOpen::Interceptor& CurrentInterceptor() {
  static ShellOpen::Interceptor interceptor;
  return interceptor;
}

}  // namespace

void ShellOpen::File(const QString& path) { Url(QUrl::fromLocalFile(path)); }

void ShellOpen::Url(const QUrl& url) {
  if (const Interceptor& intercept = CurrentInterceptor()) {
    intercept(url);
    return;
  }
  QDesktopServices::openUrl(url);
}

void ShellOpen::SetInterceptor(Interceptor interceptor) {
  CurrentInterceptor() = std::move(interceptor);
}

}  // namespace plenwick::ui
