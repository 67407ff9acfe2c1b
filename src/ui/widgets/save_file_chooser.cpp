#include "ui/widgets/save_file_chooser.h"

#include <QFileDialog>

namespace plenwick::ui {

namespace {

SaveFileChooser::Interceptor& CurrentInterceptor() {
  static SaveFileChooser::Interceptor interceptor;
  return interceptor;
}

}  // namespace

QString SaveFileChooser::Execute(QWidget* owner, const QString& filter) {
  if (const Interceptor& intercept = CurrentInterceptor()) return intercept(filter);
  return QFileDialog::getSaveFileName(owner, QString(), QString(), filter, nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

void SaveFileChooser::SetInterceptor(Interceptor interceptor) {
  CurrentInterceptor() = std::move(interceptor);
}

}  // namespace plenwick::ui
