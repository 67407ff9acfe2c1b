#include "ui/pages/earlier_runs_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace plenwick::ui {

int EarlierRunsDialog::Choose(QWidget* parent, const std::vector<std::string>& descriptions) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("EarlierRuns"));
  dialog.setWindowTitle(QStringLiteral("Earlier runs"));
  dialog.resize(560, 360);
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(QStringLiteral("Open a run to see its report; \"Undo this run\" then puts back "
                                          "what it saved."),
                           &dialog);
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("listEarlierRuns"));
  list->setAccessibleName(QStringLiteral("Earlier runs"));
  for (const auto& line : descriptions) list->addItem(QString::fromStdString(line));
  if (list->count() > 0) list->setCurrentRow(0);
  layout->addWidget(list, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Open)->setEnabled(list->count() > 0);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return -1;
  return list->currentRow();
}

}  // namespace plenwick::ui
