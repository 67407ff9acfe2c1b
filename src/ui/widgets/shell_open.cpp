#include "ui/widgets/shell_open.h"

#include <QDesktopServices>

#include <stdexcept>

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
  if (!QDesktopServices::openUrl(url)) {
    const QString what = url.isLocalFile() ? url.toLocalFile() : url.toString();
    throw std::runtime_error(
        QString("No program on this computer could open \"%1\"").arg(what).toStdString());
  }
}

void ShellOpen::SetInterceptor(Interceptor interceptor) {
  CurrentInterceptor() = std::move(interceptor);
}

}  // namespace plenwick::ui
