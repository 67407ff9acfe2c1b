#include "ui/widgets/folder_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace plenwick::ui {

namespace {

FolderChooser::Interceptor& CurrentInterceptor() {
  static FolderChooser::Interceptor interceptor;
  return interceptor;
}

std::optional<QString> RunDialog(QWidget* owner, const FolderChooser::Request& request) {
  QFileDialog dialog(owner, request.caption, request.startFolder);
  dialog.setFileMode(QFileDialog::Directory);
  // The toolkit's own dialog: the desktop's may not leave out the new-folder button.
  dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog |
                    QFileDialog::ReadOnly);
  dialog.setLabelText(QFileDialog::LookIn, request.prompt);
  if (auto* newFolder = dialog.findChild<QWidget*>("newFolderButton")) newFolder->hide();
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().constFirst();
  if (!QFileInfo(chosen).isDir()) return std::nullopt;
  return QDir::toNativeSeparators(chosen);
}

}  // namespace

FolderChooser::FolderChooser(QObject* parent) : QObject(parent), directory_(QDir::currentPath()) {}

bool FolderChooser::Execute(QWidget* owner) {
  if (!QFileInfo(directory_).isDir()) directory_ = QDir::currentPath();
  const Request request{Caption, Prompt, directory_};
  const Interceptor& intercept = CurrentInterceptor();
  const std::optional<QString> chosen = intercept ? intercept(request) : RunDialog(owner, request);
  if (!chosen) return false;
  directory_ = *chosen;
  return true;
}

void FolderChooser::SetInterceptor(Interceptor interceptor) {
  CurrentInterceptor() = std::move(interceptor);
}

}  // namespace plenwick::ui
