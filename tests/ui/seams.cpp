#include "seams.h"

#include "ui/widgets/open_file_chooser.h"
#include "ui/widgets/save_file_chooser.h"
#include "ui/widgets/shell_open.h"

#include <stdexcept>

namespace plenwick::testing {

Seams::Seams() {
  ui::MessageBoxes::SetInterceptor([this](const ui::BoxRequest& request) {
    boxes.append(request);
    return answers.isEmpty() ? request.defaultButton : answers.takeFirst();
  });
  ui::FolderChooser::SetInterceptor([this](const ui::FolderChooser::Request& request) {
    folderRequests.append(request);
    return folderAnswers.isEmpty() ? std::nullopt : folderAnswers.takeFirst();
  });
  ui::SaveFileChooser::SetInterceptor([this](const QString& filter) {
    saveFilters.append(filter);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
  });
  ui::OpenFileChooser::SetInterceptor([this](const QString& filter) {
    openFilters.append(filter);
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
  });
  ui::ShellOpen::SetInterceptor([this](const QUrl& url) {
    if (!openError.isEmpty()) throw std::runtime_error(openError.toStdString());
    opened.append(url);
  });
}

Seams::~Seams() {
  ui::MessageBoxes::SetInterceptor({});
  ui::FolderChooser::SetInterceptor({});
  ui::OpenFileChooser::SetInterceptor({});
  ui::SaveFileChooser::SetInterceptor({});
  ui::ShellOpen::SetInterceptor({});
}

}  // namespace plenwick::testing
