#include "ui/widgets/save_file_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace plenwick::ui {

namespace {

SaveFileChooser::Interceptor& CurrentInterceptor() {
  static SaveFileChooser::Interceptor interceptor;
  return interceptor;
}

QString& LastFolder() {
  static QString folder;
  return folder;
}

}  // namespace

QString SaveFileChooser::Execute(QWidget* owner, const QString& filter) {
  const Interceptor& intercept = CurrentInterceptor();
  const QString chosen =
      intercept ? intercept(filter)
                : QFileDialog::getSaveFileName(owner, QString(), StartFolder(), filter, nullptr,
                                               QFileDialog::DontConfirmOverwrite);
  if (!chosen.isEmpty()) LastFolder() = QFileInfo(chosen).absolutePath();
  return chosen;
}

QString SaveFileChooser::StartFolder() {
  if (!LastFolder().isEmpty()) return LastFolder();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return documents.isEmpty() ? QDir::homePath() : documents;
}

void SaveFileChooser::SetInterceptor(Interceptor interceptor) {
  CurrentInterceptor() = std::move(interceptor);
}

}  // namespace plenwick::ui
