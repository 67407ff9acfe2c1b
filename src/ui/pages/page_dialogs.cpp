#include "ui/pages/page_dialogs.h"

#include "ui/pages/earlier_runs_dialog.h"
#include "ui/pages/replace_list_options_dialog.h"
#include "ui/widgets/open_file_chooser.h"
#include "ui/widgets/save_file_chooser.h"

namespace plenwick::ui {

bool PageDialogs::Confirm(QWidget* parent, const QString& text) {
  return MessageBoxes::Confirm(parent, text);
}

void PageDialogs::ConfirmLater(QWidget* parent, const QString& text, std::function<void(bool)> answered) {
  MessageBoxes::ConfirmLater(parent, text, std::move(answered));
}

void PageDialogs::Inform(QWidget* parent, const QString& text) { MessageBoxes::Inform(parent, text); }

void PageDialogs::ShowError(QWidget* parent, const QString& text) { MessageBoxes::Error(parent, text); }

QString PageDialogs::SaveFileName(QWidget* parent, const QString& filter) {
  return SaveFileChooser::Execute(parent, filter);
}

QString PageDialogs::OpenFileName(QWidget* parent, const QString& filter) {
  return OpenFileChooser::Execute(parent, filter);
}

QString PageDialogs::ReplaceListFileName(QWidget* parent) {
  return OpenFileName(parent, QStringLiteral("Replacement lists (*.csv *.tsv *.txt)"));
}

bool PageDialogs::ReplaceListOptions(QWidget* parent, engine::ReplaceListOptions& options) {
  return AskReplaceListOptions(parent, options);
}

int PageDialogs::ChooseEarlierRun(QWidget* parent, const std::vector<std::string>& descriptions) {
  return EarlierRunsDialog::Choose(parent, descriptions);
}

}  // namespace plenwick::ui
