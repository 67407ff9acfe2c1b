#include "ui/wait_dlg.h"

#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/widgets/anchor_layout.h"
#include "ui/widgets/glow_button.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/shader_panel.h"

namespace plenwick::ui {

namespace {
constexpr QSize kClientSize(273, 121);
// A found path arrives far more often than a screen can show; painting at this pace
// keeps the count moving without letting the painting slow the search down.
constexpr int kPaintEveryMs = 15;
}  // namespace

TfrmWaitDlg::TfrmWaitDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("frmWaitDlg");
  setModal(true);
  setFixedSize(kClientSize);

  panelWait_ = new QFrame(this);
  panelWait_->setObjectName("panelWait");
  panelWait_->setFrameShape(QFrame::Box);
  panelWait_->setLineWidth(1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(panelWait_);
  auto* fill = new QVBoxLayout(panelWait_);
  fill->setContentsMargins(1, 1, 1, 1);
  background_ = new ShaderPanel(panelWait_);
  background_->setObjectName("Shader4");
  fill->addWidget(background_);

  auto* anchors = new AnchorLayout(background_, kClientSize - QSize(4, 4));
  labelPleaseWait_ = new QLabel("Please wait...");
  labelPleaseWait_->setObjectName("Label3");
  QFont bold = font();
  bold.setPixelSize(19);
  bold.setBold(true);
  labelPleaseWait_->setFont(bold);
  labelPleaseWait_->setAlignment(Qt::AlignCenter);
  anchors->Place(labelPleaseWait_, {1, 1, 269, 24});

  labelFoundFiles_ = new QLabel("0 Files found");
  labelFoundFiles_->setObjectName("labelFoundFiles");
  QFont small = font();
  small.setPixelSize(11);
  labelFoundFiles_->setFont(small);
  labelFoundFiles_->setAlignment(Qt::AlignCenter);
  anchors->Place(labelFoundFiles_, {1, 25, 269, 13});
  paintLater_ = new QTimer(this);
  paintLater_->setSingleShot(true);
  connect(paintLater_, &QTimer::timeout, this, &TfrmWaitDlg::PaintCount);

  buttonCancel_ = new GlowButton("Cancel");
  buttonCancel_->setObjectName("AdvGlowButton4");
  anchors->Place(buttonCancel_, {88, 72, 100, 33});
  connect(buttonCancel_, &GlowButton::clicked, this, Guarded(this, &TfrmWaitDlg::buttonCancelClick));
}

void TfrmWaitDlg::ShowFoundCount(int count) {
  // Between two paints the label takes its new text without asking to be drawn again;
  // the timer paints it when no further count comes, so that it never stays behind.
  const bool due = !lastPaint_.isValid() || lastPaint_.elapsed() >= kPaintEveryMs || count == 0;
  labelFoundFiles_->setUpdatesEnabled(due);
  labelFoundFiles_->setText(QString::number(count) + " files found...");
  if (due) {
    PaintCount();
  } else if (!paintLater_->isActive()) {
    paintLater_->start(kPaintEveryMs);
  }
  emit FoundCountShown(count);
}

void TfrmWaitDlg::PaintCount() {
  paintLater_->stop();
  labelFoundFiles_->setUpdatesEnabled(true);
  if (labelFoundFiles_->isVisible()) labelFoundFiles_->repaint();
  lastPaint_.start();
}

void TfrmWaitDlg::showEvent(QShowEvent* event) {
  // Centred on the screen, not over the main window.
  const QWidget* owner = parentWidget() ? parentWidget() : this;
  if (const QScreen* screen = owner->screen()) {
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
  }
  QDialog::showEvent(event);
}

void TfrmWaitDlg::Finish() {
  PaintCount();
  done(QDialog::Accepted);
}

void TfrmWaitDlg::buttonCancelClick() {
  emit cancelRequested();
  PaintCount();
  done(QDialog::Rejected);
}

}  // namespace plenwick::ui
