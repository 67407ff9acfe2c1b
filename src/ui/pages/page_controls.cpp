#include "ui/pages/page_controls.h"

#include <algorithm>

#include <QBasicTimer>
#include <QEvent>
#include <QFontComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimerEvent>
#include <QToolButton>

namespace plenwick::ui {

namespace {

// Twelve spokes, the brightest one moving on by a step of the timer.
class BusySpinner : public QWidget {
 public:
  explicit BusySpinner(QWidget* parent) : QWidget(parent) { setMinimumSize(32, 32); }
  QSize sizeHint() const override { return {60, 60}; }

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::EnabledChange) {
      if (isEnabled()) timer_.start(100, this);
      else timer_.stop();
      update();
    }
    QWidget::changeEvent(event);
  }
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() != timer_.timerId()) return QWidget::timerEvent(event);
    angle_ = (angle_ + 30) % 360;  // one spoke per step
    update();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(side / 60.0, side / 60.0);
    const QColor base = palette().color(isEnabled() ? QPalette::Highlight : QPalette::Mid);
    for (int spoke = 0; spoke < 12; ++spoke) {
      QColor color = base;
      color.setAlphaF(isEnabled() ? 1.0 - spoke / 12.0 : 0.4);
      painter.save();
      painter.rotate(angle_ - spoke * 30);
      painter.setPen(QPen(color, 5, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(0, -14, 0, -25);
      painter.restore();
    }
  }

 private:
  QBasicTimer timer_;
  int angle_ = 0;
};

QIcon PictureFor(const QString& name, const QWidget* widget) {
  if (name == QLatin1String("AdvGlowButton7")) return widget->style()->standardIcon(QStyle::SP_FileDialogNewFolder);
  if (name == QLatin1String("AdvGlowButton8")) return widget->style()->standardIcon(QStyle::SP_TrashIcon);
  if (name == QLatin1String("AdvGlowButton10")) return widget->style()->standardIcon(QStyle::SP_DialogSaveButton);
  return widget->style()->standardIcon(QStyle::SP_MediaPlay);
}

}  // namespace

QAbstractButton* CreateGlowButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setIcon(PictureFor(name, button));
  button->setMinimumHeight(41);
  return button;
}

QAbstractButton* CreateGlowMenuButton(const QString& name, const QString& caption, QMenu* menu,
                                      QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(caption);
  button->setIcon(PictureFor(name, button));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setMenu(menu);
  button->setMinimumHeight(41);
  return button;
}

QWidget* CreateBusyIndicator(const QString& name, QWidget* parent) {
  auto* spinner = new BusySpinner(parent);
  spinner->setObjectName(name);
  return spinner;
}

QWidget* CreateCaptionPanel(const QString& name, const QString& caption, QWidget* parent) {
  auto* panel = new QGroupBox(caption, parent);
  panel->setObjectName(name);
  return panel;
}

QComboBox* CreateFontSelector(const QString& name, QWidget* parent) {
  auto* selector = new QFontComboBox(parent);
  selector->setObjectName(name);
  selector->setFontFilters(QFontComboBox::AllFonts);
  selector->setEditable(true);
  selector->setInsertPolicy(QComboBox::NoInsert);
  selector->setCurrentIndex(-1);
  selector->setEditText(QString());
  return selector;
}

QComboBox* CreateFontSizeSelector(const QString& name, QWidget* parent) {
  auto* selector = new QComboBox(parent);
  selector->setObjectName(name);
  selector->setEditable(true);
  selector->setInsertPolicy(QComboBox::NoInsert);
  for (const int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) {
    selector->addItem(QString::number(size));
  }
  selector->setCurrentIndex(-1);
  selector->setEditText(QString());
  return selector;
}

}  // namespace plenwick::ui
