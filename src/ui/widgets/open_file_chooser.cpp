#include "ui/widgets/open_file_chooser.h"

#include <QFileDialog>

#include "ui/widgets/save_file_chooser.h"

namespace plenwick::ui {

namespace {

OpenFileChooser::Interceptor& CurrentInterceptor() {
  static OpenFileChooser::Interceptor interceptor;
  return interceptor;
}

}  // namespace

QString OpenFileChooser::Execute(QWidget* owner, const QString& filter) {
  if (const Interceptor& intercept = CurrentInterceptor()) return intercept(filter);
  return QFileDialog::getOpenFileName(owner, QString(), SaveFileChooser::StartFolder(), filter);
}

void OpenFileChooser::SetInterceptor(Interceptor interceptor) {
  CurrentInterceptor() = std::move(interceptor);
}

}  // namespace plenwick::ui
