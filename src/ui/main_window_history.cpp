// The main window and the run history: where the records go, how many are kept (on
// "Options"), and the question Close asks during a run, which says where its report goes.

#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QStandardPaths>

#include "ui/main_window.h"
#include "ui/pages/log_page.h"
#include "ui/widgets/anchor_layout.h"
#include "ui/widgets/office_pager.h"

namespace plenwick::ui {

namespace {

// The program's data folder (~/.local/share/<organisation>/<program> on Linux,
// AppData\Roaming on Windows) holds the runs; empty when the platform names none.
QString RunsFolder() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return data.isEmpty() ? QString() : data + QStringLiteral("/runs");
}

}  // namespace

void TformMain::buildRunHistory() {
  logPage_->SetHistoryFolder(RunsFolder().toStdString());

  auto* anchors = static_cast<AnchorLayout*>(pageOptions_->layout());
  labelKeepRuns_ = new QLabel(QStringLiteral("Runs kept in the run history:"));
  labelKeepRuns_->setObjectName(QStringLiteral("labelKeepRuns"));
  anchors->Place(labelKeepRuns_, {16, 96, 0, 0});
  spinKeepRuns_ = new QSpinBox;
  spinKeepRuns_->setObjectName(QStringLiteral("spinKeepRuns"));
  spinKeepRuns_->setRange(1, 100000);
  spinKeepRuns_->setValue(LogPage::kDefaultKeepRuns);
  spinKeepRuns_->setAccessibleName(QStringLiteral("Runs kept in the run history"));
  spinKeepRuns_->setToolTip(QStringLiteral(
      "Each run leaves a record (its report, and what it saved for \"Undo this run\"); "
      "older records are removed beyond this number"));
  labelKeepRuns_->setBuddy(spinKeepRuns_);
  anchors->Place(spinKeepRuns_, {16, 112, 80, 0});
  connect(spinKeepRuns_, &QSpinBox::valueChanged, logPage_, &LogPage::SetKeepRuns);
}

QString TformMain::CloseDuringRunQuestion() const {
  QString question = QStringLiteral("A run is in progress. Stop the run and close?");
  const std::string& runs = logPage_->HistoryFolder();
  if (!runs.empty()) {
    question += QStringLiteral("\n\nThe run stops after the documents being processed, and its "
                               "report is kept in the run history:\n%1")
                    .arg(QDir::toNativeSeparators(QString::fromStdString(runs)));
  }
  return question;
}

}  // namespace plenwick::ui
