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

#include "engine/engine_line.h"
#include "engine/protection_forecast.h"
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

  buttonStart_ = CreateGlowButton(QStringLiteral("buttonStart"), QStringLiteral("Start"),
                                  ButtonPicture::Play, this);
  buttonStart_->setFixedWidth(100);
  // A run with no task would rewrite every document for nothing: Start waits for a task.
  SetStartEnabled(false);
  buttonStart_->installEventFilter(this);
  connect(buttonStart_, &QAbstractButton::clicked, this, &ProcessPage::buttonStartClick);

  buttonStop_ = CreateGlowButton(QStringLiteral("buttonStop"), QStringLiteral("Stop"),
                                 ButtonPicture::Play, this);
  buttonStop_->setFixedWidth(100);
  buttonStop_->setEnabled(false);
  connect(buttonStop_, &QAbstractButton::clicked, this, &ProcessPage::buttonStopClick);

  // Preview follows Start: it runs the same list, so it waits for a task too.
  buttonPreview_ = CreateGlowButton(QStringLiteral("buttonPreview"), QStringLiteral("Preview"),
                                    ButtonPicture::Play, this);
  buttonPreview_->setFixedWidth(100);
  buttonPreview_->setEnabled(false);
  buttonPreview_->setToolTip(QStringLiteral(
      "Runs every task on every ticked document without saving anything, and reports what a "
      "real run would change"));
  buttonPreview_->installEventFilter(this);
  connect(buttonPreview_, &QAbstractButton::clicked, this, &ProcessPage::buttonPreviewClick);

  checkboxBackup_ =
      new QCheckBox(QStringLiteral("Make backup (adds \"old\" prefix to the original files )"), this);
  checkboxBackup_->setObjectName(QStringLiteral("checkboxBackup"));

  labelProcessing_ = new QLabel(QStringLiteral("Processing..."), this);
  labelProcessing_->setObjectName(QStringLiteral("labelProcessing"));
  labelProcessing_->setVisible(false);

  busyIndicator_ = CreateBusyIndicator(QStringLiteral("CircularProgress"), this);
  busyIndicator_->setFixedSize(60, 60);
  busyIndicator_->setEnabled(false);

  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName(QStringLiteral("Progress1"));
  progressBar_->setTextVisible(false);
  progressBar_->setRange(0, 1);
  progressBar_->setValue(0);
  progressBar_->setFixedHeight(16);

  labelCount_ = RunLabel("labelCount", this);
  labelCurrent_ = RunLabel("labelCurrent", this);
  labelCurrent_->setMinimumWidth(1);  // a long name is cut, never widens the page
  labelElapsed_ = RunLabel("labelElapsed", this);
  labelRemaining_ = RunLabel("labelRemaining", this);
  labelFailed_ = RunLabel("labelFailed", this);
  labelEngine_ = RunLabel("labelEngine", this);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(6);
  buttons->addWidget(buttonStart_);
  buttons->addWidget(buttonStop_);
  buttons->addWidget(buttonPreview_);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(16, 8, 16, 8);
  layout->addLayout(buttons, 0, 0, Qt::AlignTop);
  layout->addWidget(checkboxBackup_, 0, 1, Qt::AlignTop);
  layout->addWidget(labelProcessing_, 0, 2, Qt::AlignVCenter | Qt::AlignRight);
  layout->addWidget(busyIndicator_, 0, 3);
  layout->addWidget(progressBar_, 1, 0, 1, 4);

  auto* facts = new QGridLayout;
  facts->setContentsMargins(0, 6, 0, 0);
  facts->addWidget(labelCount_, 0, 0);
  facts->addWidget(labelElapsed_, 0, 1);
  facts->addWidget(labelRemaining_, 0, 2);
  facts->addWidget(labelCurrent_, 1, 0, 1, 3);
  facts->addWidget(labelFailed_, 2, 0);
  facts->addWidget(labelEngine_, 2, 1, 1, 2);
  layout->addLayout(facts, 2, 0, 1, 4);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(3, 1);
}

ProcessPage::~ProcessPage() = default;

void ProcessPage::SetStartEnabled(bool enabled) {
  startEnabled_ = enabled;
  if (running_) return;
  buttonStart_->setEnabled(enabled);
  // A greyed button alone does not say what is missing.
  buttonStart_->setToolTip(enabled ? QString()
                                  : QStringLiteral("Add a task on the \"2.Word Tasks\" page first"));
  if (buttonPreview_) buttonPreview_->setEnabled(enabled);  // made after Start
}

void ProcessPage::StopRun(std::function<void()> afterwards) {
  if (!running_) {
    if (afterwards) afterwards();
    return;
  }
  if (afterwards) afterStop_ = std::move(afterwards);
  run_->RequestStop();
  buttonStop_->setEnabled(false);
  labelCurrent_->setText(QStringLiteral("Stopping after the documents being processed..."));
}

void ProcessPage::buttonStopClick() { StopRun(); }

void ProcessPage::SelectRowsUpTo(int row) {
  // Rows passed over (unchecked, or gone) are shown in turn, as the run reaches them.
  const int rows = documents_.rowCount();
  for (int r = lastSelected_ + 1; r <= row && r < rows; ++r) {
    documents_.selectRow(r);
    progressBar_->setValue(std::min(r + 1, progressBar_->maximum()));
  }
  lastSelected_ = std::max(lastSelected_, row);
}

void ProcessPage::ShowProgress(bool force) {
  const auto now = Clock::now();
  if (!force && now - lastShown_ < kShowEvery) return;
  lastShown_ = now;
  labelCount_->setText(QString::fromStdString(progress_.CountText()));
  if (!run_ || !run_->StopRequested()) {
    labelCurrent_->setText(QString::fromStdString(progress_.CurrentText()));
  }
  labelElapsed_->setText(QString::fromStdString(progress_.ElapsedText(now)));
  labelRemaining_->setText(QString::fromStdString(progress_.RemainingText(now)));
  labelFailed_->setText(QString::fromStdString(progress_.FailedText()));
  labelEngine_->setText(QString::fromStdString(progress_.EngineText()));
}

void ProcessPage::buttonStartClick() {
  if (running_ || !PasswordConfirmed()) return;
  Run(false);
}

bool ProcessPage::PasswordConfirmed() {
  // Saving a document with a password is not undone by a second run: the user says yes
  // to it, knowing how many documents it protects anew.
  if (documents_.passwordText().empty()) return true;
  std::vector<std::string> paths;
  for (int row = 0; row < documents_.rowCount(); ++row) {
    if (documents_.rowChecked(row)) paths.push_back(documents_.rowPath(row));
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);  // every checked file is read
  const engine::ProtectionForecast forecast = engine::ForecastProtection(progId_, paths);
  QApplication::restoreOverrideCursor();
  return dialogs_.Confirm(this, QString::fromStdString(engine::PasswordQuestion(forecast)));
}

void ProcessPage::buttonPreviewClick() { Run(true); }

void ProcessPage::Run(bool preview) {
  if (running_) return;  // a click delivered while the run paints itself
  running_ = true;
  afterStop_ = nullptr;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  busyIndicator_->setEnabled(true);
  buttonStart_->setEnabled(false);
  buttonStop_->setEnabled(true);
  emit runningChanged(true);
  buttonPreview_->setEnabled(false);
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
  request.backup = checkboxBackup_->isChecked();
  request.keepBackups = keepBackups_;
  request.engine = engine_;
  request.documentSeconds = documentSeconds_;
  request.preview = preview;
  request.password = documents_.passwordText();
  for (int i = 0; i < tasks_.taskCount(); ++i) request.tasks.push_back(tasks_.task(i));
  run_ = std::make_unique<engine::ParallelRun>(std::move(request));

  lastSelected_ = -1;
  // A range of 0..0 would turn the bar into a busy indicator; an empty list shows empty.
  progressBar_->setRange(0, std::max(rows, 1));
  progressBar_->setValue(0);
  progress_.Start(paths.size(), Clock::now());
  labelProcessing_->setVisible(true);
  ShowProgress(true);
  labelProcessing_->repaint();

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
  labelProcessing_->setVisible(false);
  ShowProgress(true);
  // Which engine served the run, and why, stays on the page after it.
  if (const std::string line = engine::EngineLine(*run_); !line.empty()) {
    labelEngine_->setText(QString::fromStdString(line));
  }
  buttonStart_->setEnabled(true);
  buttonStop_->setEnabled(false);
  buttonPreview_->setEnabled(startEnabled_);
  const bool closing = static_cast<bool>(afterStop_);
  if (!failed && !closing) emit runFinished(*run_);
  emit runEnded(*run_, !failed && !closing, error);
  QApplication::restoreOverrideCursor();
  busyIndicator_->setEnabled(false);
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
  if ((watched == buttonStart_ || watched == buttonPreview_) &&
      event->type() == QEvent::MouseButtonDblClick) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace plenwick::ui
