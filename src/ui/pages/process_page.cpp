#include "ui/pages/process_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <thread>

#include "ui/pages/page_controls.h"
#include "ui/pages/page_dialogs.h"

namespace plenwick::ui {

namespace {

using Clock = engine::RunProgress::Clock;

// Labels and events are refreshed at most this often: a fast run finishes hundreds of
// documents a second.
constexpr auto kShowEvery = std::chrono::milliseconds(100);
constexpr auto kEventsEvery = std::chrono::milliseconds(15);

QLabel* RunLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

// Feeds the page from the run, on the page's thread.
class ProcessPage::Observer : public engine::RunObserver {
 public:
  Observer(ProcessPage& page, const std::vector<std::string>& paths) : page_(page), paths_(paths) {}

  void documentStarted(size_t index) override {
    page_.SelectRowsUpTo(page_.rowOf_[index]);
    page_.progress_.DocumentStarted(paths_[index]);
    page_.ShowProgress(false);
  }
  void documentFinished(size_t, const engine::DocumentResult& result) override {
    const bool done = result.state == engine::DocumentResult::kDone;
    page_.progress_.DocumentFinished(done && result.outcome.failed, done ? result.engine : "");
  }
  void waiting() override {
    page_.ShowProgress(false);
    const auto now = Clock::now();
    if (now - page_.lastEvents_ < kEventsEvery) return;
    page_.lastEvents_ = now;
    QApplication::processEvents();
  }

 private:
  ProcessPage& page_;
  const std::vector<std::string>& paths_;
};

int ProcessPage::DefaultWorkers() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

ProcessPage::ProcessPage(DocumentRows& documents, const TaskSource& tasks, PageDialogs& dialogs,
                         std::string progId, QWidget* parent)
    : QWidget(parent),
      documents_(documents),
      tasks_(tasks),
      dialogs_(dialogs),
      progId_(std::move(progId)),
      workers_(DefaultWorkers()) {
  setObjectName(QStringLiteral("AdvOfficePage5"));

  buttonStart = CreateGlowButton(QStringLiteral("buttonStart"), QStringLiteral("Start"), this);
  buttonStart->setFixedWidth(100);
  // A run with no task would rewrite every document for nothing: Start waits for a task.
  SetStartEnabled(false);
  buttonStart->installEventFilter(this);
  connect(buttonStart, &QAbstractButton::clicked, this, &ProcessPage::buttonStartClick);

  buttonStop = CreateGlowButton(QStringLiteral("buttonStop"), QStringLiteral("Stop"), this);
  buttonStop->setFixedWidth(100);
  buttonStop->setEnabled(false);
  connect(buttonStop, &QAbstractButton::clicked, this, &ProcessPage::buttonStopClick);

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

  labelCount = RunLabel("labelCount", this);
  labelCurrent = RunLabel("labelCurrent", this);
  labelCurrent->setMinimumWidth(1);  // a long name is cut, never widens the page
  labelElapsed = RunLabel("labelElapsed", this);
  labelRemaining = RunLabel("labelRemaining", this);
  labelFailed = RunLabel("labelFailed", this);
  labelEngine = RunLabel("labelEngine", this);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(6);
  buttons->addWidget(buttonStart);
  buttons->addWidget(buttonStop);
  buttons->addWidget(buttonPreview);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(16, 8, 16, 8);
  layout->addLayout(buttons, 0, 0, Qt::AlignTop);
  layout->addWidget(checkboxBackup, 0, 1, Qt::AlignTop);
  layout->addWidget(labelProcessing, 0, 2, Qt::AlignVCenter | Qt::AlignRight);
  layout->addWidget(CircularProgress, 0, 3);
  layout->addWidget(Progress1, 1, 0, 1, 4);

  auto* facts = new QGridLayout;
  facts->setContentsMargins(0, 6, 0, 0);
  facts->addWidget(labelCount, 0, 0);
  facts->addWidget(labelElapsed, 0, 1);
  facts->addWidget(labelRemaining, 0, 2);
  facts->addWidget(labelCurrent, 1, 0, 1, 3);
  facts->addWidget(labelFailed, 2, 0);
  facts->addWidget(labelEngine, 2, 1, 1, 2);
  layout->addLayout(facts, 2, 0, 1, 4);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(3, 1);
}

ProcessPage::~ProcessPage() = default;

void ProcessPage::SetStartEnabled(bool enabled) {
  startEnabled_ = enabled;
  if (running_) return;
  buttonStart->setEnabled(enabled);
  // A greyed button alone does not say what is missing.
  buttonStart->setToolTip(enabled ? QString()
                                  : QStringLiteral("Add a task on the \"2.Word Tasks\" page first"));
  if (buttonPreview) buttonPreview->setEnabled(enabled);  // made after Start
}

void ProcessPage::StopRun(std::function<void()> afterwards) {
  if (!running_) {
    if (afterwards) afterwards();
    return;
  }
  if (afterwards) afterStop_ = std::move(afterwards);
  run_->RequestStop();
  buttonStop->setEnabled(false);
  labelCurrent->setText(QStringLiteral("Stopping after the documents being processed..."));
}

void ProcessPage::buttonStopClick() { StopRun(); }

void ProcessPage::SelectRowsUpTo(int row) {
  // Rows passed over (unchecked, or gone) are shown in turn, as the run reaches them.
  const int rows = documents_.rowCount();
  for (int r = lastSelected_ + 1; r <= row && r < rows; ++r) {
    documents_.selectRow(r);
    Progress1->setValue(std::min(r + 1, Progress1->maximum()));
  }
  lastSelected_ = std::max(lastSelected_, row);
}

void ProcessPage::ShowProgress(bool force) {
  const auto now = Clock::now();
  if (!force && now - lastShown_ < kShowEvery) return;
  lastShown_ = now;
  labelCount->setText(QString::fromStdString(progress_.CountText()));
  if (!run_ || !run_->StopRequested()) {
    labelCurrent->setText(QString::fromStdString(progress_.CurrentText()));
  }
  labelElapsed->setText(QString::fromStdString(progress_.ElapsedText(now)));
  labelRemaining->setText(QString::fromStdString(progress_.RemainingText(now)));
  labelFailed->setText(QString::fromStdString(progress_.FailedText()));
  labelEngine->setText(QString::fromStdString(progress_.EngineText()));
}

void ProcessPage::buttonStartClick() { Run(false); }

void ProcessPage::buttonPreviewClick() { Run(true); }

void ProcessPage::Run(bool preview) {
  if (running_) return;  // a click delivered while the run paints itself
  running_ = true;
  afterStop_ = nullptr;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CircularProgress->setEnabled(true);
  buttonStart->setEnabled(false);
  buttonStop->setEnabled(true);
  emit runningChanged(true);
  buttonPreview->setEnabled(false);
  taskCaptions_.clear();
  for (int i = 0; i < tasks_.taskCount(); ++i) taskCaptions_.push_back(tasks_.taskCaption(i));
  // Once, so that the cursor, the spinner and the disabled button show before the run;
  // clicks already waiting reach a disabled button and are dropped.
  QApplication::processEvents();

  // The run works on what the pages hold now.
  const int rows = documents_.rowCount();
  std::vector<std::string> paths;
  rowOf_.clear();
  for (int row = 0; row < rows; ++row) {
    if (!documents_.rowChecked(row)) continue;
    paths.push_back(documents_.rowPath(row));
    rowOf_.push_back(row);
  }
  engine::RunRequest request;
  request.progId = progId_;
  request.workers = workers_;
  request.backup = checkboxBackup->isChecked();
  request.preview = preview;
  request.password = documents_.passwordText();
  for (int i = 0; i < tasks_.taskCount(); ++i) request.tasks.push_back(tasks_.task(i));
  run_ = std::make_unique<engine::ParallelRun>(std::move(request));

  lastSelected_ = -1;
  // A range of 0..0 would turn the bar into a busy indicator; an empty list shows empty.
  Progress1->setRange(0, std::max(rows, 1));
  Progress1->setValue(0);
  progress_.Start(paths.size(), Clock::now());
  labelProcessing->setVisible(true);
  ShowProgress(true);
  labelProcessing->repaint();

  bool failed = true;
  QString error;
  Observer observer(*this, paths);
  try {
    run_->Run(paths, observer);
    failed = false;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  } catch (...) {
    error = QStringLiteral("The run ended with an unknown error");
  }
  run_->ForgetPassword();
  if (!failed && !run_->Stopped()) SelectRowsUpTo(rows - 1);
  // Word could not be started or quit: the page goes back to idle before the error box,
  // so that the user can try again.
  labelProcessing->setVisible(false);
  ShowProgress(true);
  buttonStart->setEnabled(true);
  buttonStop->setEnabled(false);
  buttonPreview->setEnabled(startEnabled_);
  const bool closing = static_cast<bool>(afterStop_);
  if (!failed && !closing) emit runFinished(*run_);
  QApplication::restoreOverrideCursor();
  CircularProgress->setEnabled(false);
  running_ = false;
  emit runningChanged(false);
  if (closing) {
    // After this click's handler has returned: the window may be closed by it.
    QTimer::singleShot(0, this, std::exchange(afterStop_, nullptr));
  } else if (failed) {
    dialogs_.ShowError(this, error);
  }
}

bool ProcessPage::eventFilter(QObject* watched, QEvent* event) {
  // The second click of a double click would start the same run again.
  if ((watched == buttonStart || watched == buttonPreview) &&
      event->type() == QEvent::MouseButtonDblClick) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace plenwick::ui
