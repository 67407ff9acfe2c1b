#include "ui/wait_dlg.h"

#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/main_window.h"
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

TfrmWaitDlg::TfrmWaitDlg(TformMain* formMain)
    : QDialog(formMain, Qt::Dialog | Qt::FramelessWindowHint), formMain_(formMain) {
  setObjectName("frmWaitDlg");
  setModal(true);
  setFixedSize(kClientSize);

  panelWait = new QFrame(this);
  panelWait->setObjectName("panelWait");
  panelWait->setFrameShape(QFrame::Box);
  panelWait->setLineWidth(1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(panelWait);
  auto* fill = new QVBoxLayout(panelWait);
  fill->setContentsMargins(1, 1, 1, 1);
  Shader4 = new ShaderPanel(panelWait);
  Shader4->setObjectName("Shader4");
  fill->addWidget(Shader4);

  auto* anchors = new AnchorLayout(Shader4, kClientSize - QSize(4, 4));
  Label3 = new QLabel("Please wait...");
  Label3->setObjectName("Label3");
  QFont bold = font();
  bold.setPixelSize(19);
  bold.setBold(true);
  Label3->setFont(bold);
  Label3->setAlignment(Qt::AlignCenter);
  anchors->Place(Label3, {1, 1, 269, 24});

  labelFoundFiles = new QLabel("0 Files found");
  labelFoundFiles->setObjectName("labelFoundFiles");
  QFont small = font();
  small.setPixelSize(11);
  labelFoundFiles->setFont(small);
  labelFoundFiles->setAlignment(Qt::AlignCenter);
  anchors->Place(labelFoundFiles, {1, 25, 269, 13});
  paintLater_ = new QTimer(this);
  paintLater_->setSingleShot(true);
  connect(paintLater_, &QTimer::timeout, this, &TfrmWaitDlg::PaintCount);

  AdvGlowButton4 = new GlowButton("Cancel");
  AdvGlowButton4->setObjectName("AdvGlowButton4");
  anchors->Place(AdvGlowButton4, {88, 72, 100, 33});
  connect(AdvGlowButton4, &GlowButton::clicked, this, Guarded(this, &TfrmWaitDlg::AdvGlowButton4Click));
}

void TfrmWaitDlg::ShowFoundCount(int count) {
  // Between two paints the label takes its new text without asking to be drawn again;
  // the timer paints it when no further count comes, so that it never stays behind.
  const bool due = !lastPaint_.isValid() || lastPaint_.elapsed() >= kPaintEveryMs || count == 0;
  labelFoundFiles->setUpdatesEnabled(due);
  labelFoundFiles->setText(QString::number(count) + " files found...");
  if (due) {
    PaintCount();
  } else if (!paintLater_->isActive()) {
    paintLater_->start(kPaintEveryMs);
  }
  emit FoundCountShown(count);
}

void TfrmWaitDlg::PaintCount() {
  paintLater_->stop();
  labelFoundFiles->setUpdatesEnabled(true);
  if (labelFoundFiles->isVisible()) labelFoundFiles->repaint();
  lastPaint_.start();
}

void TfrmWaitDlg::showEvent(QShowEvent* event) {
  // Centred on the screen, not over the main window.
  if (const QScreen* screen = formMain_->screen()) {
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
  }
  QDialog::showEvent(event);
}

void TfrmWaitDlg::Finish() {
  PaintCount();
  done(QDialog::Accepted);
}

void TfrmWaitDlg::AdvGlowButton4Click() {
  formMain_->CancelSearch();
  PaintCount();
  done(QDialog::Rejected);
}

}  // namespace plenwick::ui
