#include "ui/pages/replace_list_options_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace plenwick::ui {

bool AskReplaceListOptions(QWidget* parent, engine::ReplaceListOptions& options) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("ReplaceListOptions"));
  dialog.setWindowTitle(QStringLiteral("Add from list"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("Options for every task of the list:"), &dialog));
  auto box = [&](const char* name, const char* caption, bool checked) {
    auto* check = new QCheckBox(QString::fromUtf8(caption), &dialog);
    check->setObjectName(QString::fromUtf8(name));
    check->setChecked(checked);
    layout->addWidget(check);
    return check;
  };
  QCheckBox* matchCase = box("checkListMatchCase", "Match case", options.matchCase);
  QCheckBox* wholeWords = box("checkListWholeWords", "Whole words only", options.wholeWords);
  QCheckBox* everywhere =
      box("checkListEverywhere", "Everywhere (headers, footers, notes, text boxes)", options.everywhere);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  options.matchCase = matchCase->isChecked();
  options.wholeWords = wholeWords->isChecked();
  options.everywhere = everywhere->isChecked();
  return true;
}

}  // namespace plenwick::ui
