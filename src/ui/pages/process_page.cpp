#include "ui/pages/process_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <exception>

#include "ui/pages/page_controls.h"
#include "ui/pages/page_dialogs.h"

namespace plenwick::ui {

ProcessPage::ProcessPage(DocumentRows& documents, const TaskSource& tasks, PageDialogs& dialogs,
                         std::string progId, QWidget* parent)
    : QWidget(parent),
      documents_(documents),
      tasks_(tasks),
      dialogs_(dialogs),
      engine_(std::make_unique<engine::BatchEngine>(static_cast<engine::BatchHost&>(*this),
                                                    std::move(progId))) {
  setObjectName(QStringLiteral("AdvOfficePage5"));

  buttonStart = CreateGlowButton(QStringLiteral("buttonStart"), QStringLiteral("Start"), this);
  buttonStart->setFixedWidth(100);
  // A run with no task would rewrite every document for nothing: Start waits for a task.
  SetStartEnabled(false);
  buttonStart->installEventFilter(this);
  connect(buttonStart, &QAbstractButton::clicked, this, &ProcessPage::buttonStartClick);

  // Preview follows Start: it runs the same list, so it waits for a task too.
  buttonPreview = CreateGlowButton(QStringLiteral("buttonPreview"), QStringLiteral("Preview"), this);
  buttonPreview->setFixedWidth(100);
  buttonPreview->setEnabled(false);
  buttonPreview->setToolTip(QStringLiteral(
      "Runs every task on every ticked document without saving anything, and reports what a "
      "real run would change"));
  buttonPreview->installEventFilter(this);
  connect(buttonPreview, &QAbstractButton::clicked, this, &ProcessPage::buttonPreviewClick);

  checkboxBackup =
      new QCheckBox(QStringLiteral("Make backup (adds \"old\" prefix to the original files )"), this);
  checkboxBackup->setObjectName(QStringLiteral("checkboxBackup"));

  labelProcessing = new QLabel(QStringLiteral("Processing..."), this);
  labelProcessing->setObjectName(QStringLiteral("labelProcessing"));
  labelProcessing->setVisible(false);

  CircularProgress = CreateBusyIndicator(QStringLiteral("CircularProgress"), this);
  CircularProgress->setFixedSize(60, 60);
  CircularProgress->setEnabled(false);

  Progress1 = new QProgressBar(this);
  Progress1->setObjectName(QStringLiteral("Progress1"));
  Progress1->setTextVisible(false);
  Progress1->setRange(0, 1);
  Progress1->setValue(0);
  Progress1->setFixedHeight(16);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(16, 8, 16, 8);
  layout->addWidget(buttonStart, 0, 0, Qt::AlignTop);
  layout->addWidget(checkboxBackup, 0, 1, Qt::AlignTop);
  layout->addWidget(labelProcessing, 0, 2, Qt::AlignVCenter | Qt::AlignRight);
  layout->addWidget(CircularProgress, 0, 3);
  layout->addWidget(Progress1, 1, 0, 1, 4);
  layout->addWidget(buttonPreview, 2, 0, Qt::AlignTop);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(3, 1);
}

ProcessPage::~ProcessPage() = default;

void ProcessPage::SetStartEnabled(bool enabled) {
  if (running_) return;
  buttonStart->setEnabled(enabled);
  // A greyed button alone does not say what is missing.
  buttonStart->setToolTip(enabled ? QString()
                                  : QStringLiteral("Add a task on the \"2.Word Tasks\" page first"));
  if (buttonPreview) buttonPreview->setEnabled(enabled);  // made after Start
}

void ProcessPage::buttonStartClick() { Run(false); }

void ProcessPage::buttonPreviewClick() { Run(true); }

void ProcessPage::Run(bool preview) {
  if (running_) return;  // a click delivered while the run paints itself
  running_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CircularProgress->setEnabled(true);
  buttonStart->setEnabled(false);
  buttonPreview->setEnabled(false);
  taskCaptions_.clear();
  for (int i = 0; i < tasks_.taskCount(); ++i) taskCaptions_.push_back(tasks_.taskCaption(i));
  engine_->SetPreview(preview);
  // Once, so that the cursor, the spinner and the disabled button show before the run;
  // clicks already waiting reach a disabled button and are dropped.
  QApplication::processEvents();

  bool failed = true;
  QString error;
  try {
    engine_->RunBatch();
    failed = false;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  } catch (...) {
    error = QStringLiteral("The run ended with an unknown error");
  }
  if (failed) {
    // Word could not be started or quit: the page goes back to idle before the error
    // box, so that the user can try again.
    labelProcessing->setVisible(false);
  }
  buttonStart->setEnabled(true);
  buttonPreview->setEnabled(tasks_.taskCount() > 0);
  if (!failed) emit runFinished(*engine_);
  QApplication::restoreOverrideCursor();
  CircularProgress->setEnabled(false);
  running_ = false;
  if (failed) dialogs_.ShowError(this, error);
}

bool ProcessPage::eventFilter(QObject* watched, QEvent* event) {
  // The second click of a double click would start the same run again.
  if ((watched == buttonStart || watched == buttonPreview) &&
      event->type() == QEvent::MouseButtonDblClick) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

int ProcessPage::rowCount() const { return documents_.rowCount(); }
bool ProcessPage::rowChecked(int row) const { return documents_.rowChecked(row); }
std::string ProcessPage::rowPath(int row) const { return documents_.rowPath(row); }
void ProcessPage::selectRow(int row) { documents_.selectRow(row); }
bool ProcessPage::backupChecked() const { return checkboxBackup->isChecked(); }
std::string ProcessPage::passwordText() const { return documents_.passwordText(); }
int ProcessPage::taskCount() const { return tasks_.taskCount(); }
const engine::TActionTask& ProcessPage::task(int index) const { return tasks_.task(index); }

void ProcessPage::showProcessing(bool visible) {
  labelProcessing->setVisible(visible);
  if (visible) labelProcessing->repaint();
}

void ProcessPage::setProgressMaximum(int maximum) {
  progressMaximum_ = std::max(maximum, 0);
  // A range of 0..0 would turn the bar into a busy indicator; an empty list shows empty.
  Progress1->setRange(0, std::max(progressMaximum_, 1));
}

void ProcessPage::setProgressPosition(int position) {
  Progress1->setValue(std::clamp(position, 0, progressMaximum_));
}

void ProcessPage::repaintProgress() {
  Progress1->repaint();
  CircularProgress->repaint();
}

}  // namespace plenwick::ui
