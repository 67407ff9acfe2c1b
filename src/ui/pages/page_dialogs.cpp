#include "ui/pages/page_dialogs.h"

#include "ui/widgets/open_file_chooser.h"
#include "ui/widgets/save_file_chooser.h"

namespace plenwick::ui {

bool PageDialogs::Confirm(QWidget* parent, const QString& text) {
  return MessageBoxes::Confirm(parent, text);
}

void PageDialogs::ShowError(QWidget* parent, const QString& text) { MessageBoxes::Error(parent, text); }

QString PageDialogs::SaveFileName(QWidget* parent, const QString& filter) {
  return SaveFileChooser::Execute(parent, filter);
}

QString PageDialogs::OpenFileName(QWidget* parent, const QString& filter) {
  return OpenFileChooser::Execute(parent, filter);
}

}  // namespace plenwick::ui
