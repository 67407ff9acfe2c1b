// The pages "Overview" and "Options" of the main window.

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "ui/main_window.h"
#include "ui/widgets/anchor_layout.h"
#include "ui/widgets/app_styler.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/looks.h"
#include "ui/widgets/office_pager.h"
#include "ui/widgets/reflection_image.h"

namespace plenwick::ui {

namespace {

// A pile of documents, one of them ticked off: the Overview picture.
QPixmap OverviewPicture() {
  QPixmap picture(420, 300);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 3; ++i) {
    p.save();
    p.translate(150 + i * 40, 30 + i * 12);
    p.rotate(-12 + i * 8);
    QPainterPath sheet;
    sheet.moveTo(0, 0);
    sheet.lineTo(130, 0);
    sheet.lineTo(160, 30);
    sheet.lineTo(160, 210);
    sheet.lineTo(0, 210);
    sheet.closeSubpath();
    p.setPen(QPen(QColor("#5a7fb5"), 2));
    QLinearGradient paper(0, 0, 160, 210);
    paper.setColorAt(0, Qt::white);
    paper.setColorAt(1, QColor("#e8eef8"));
    p.setBrush(paper);
    p.drawPath(sheet);
    p.setPen(QPen(QColor("#9fb4d6"), 4, Qt::SolidLine, Qt::RoundCap));
    for (int line = 0; line < 8; ++line) {
      const int y = 45 + line * 20;
      p.drawLine(18, y, line % 3 == 2 ? 95 : 140, y);
    }
    p.restore();
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor("#3c9b3c"));
  p.drawEllipse(QPointF(330, 215), 42, 42);
  p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(310, 215), QPointF(326, 232), QPointF(352, 198)}));
  return picture;
}

QLabel* At(const char* name, const QString& text) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  return label;
}

// Turns a click on a label into a call of `onClick`.
class ClickFilter : public QObject {
 public:
  ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) onClick_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onClick_;
};

}  // namespace

void TformMain::buildOverviewPage() {
  auto* anchors = new AnchorLayout(AdvOfficePage1, {kPageWidth, kPageHeight});
  AdvReflectionImage1 = new ReflectionImage;
  AdvReflectionImage1->setObjectName("AdvReflectionImage1");
  AdvReflectionImage1->SetPicture(OverviewPicture());
  AdvReflectionImage1->SetReflection(100, -50);
  anchors->Place(AdvReflectionImage1, {8, 8, 701, 516}, akAll);

  Label11 = At("Label11",
               "Plenwick Utility allows you to change your documents by the gross and save you a lot of time.");
  Label11->setWordWrap(true);
  anchors->Place(Label11, {321, 8, 381, 26}, akTopRight);

  Bevel1 = new QFrame;
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  anchors->Place(Bevel1, {8, 485, 697, 2}, akLeft | akRight | akBottom);

  Label13 = At("Label13", "To find more about us and Plenwick Utility product plese go\nto our ");
  anchors->Place(Label13, {16, 491, 0, 0}, akBottomLeft);

  Label14 = At("Label14", "website");
  QFont link = Label14->font();
  link.setUnderline(true);
  Label14->setFont(link);
  Label14->setStyleSheet("color: blue;");
  Label14->setCursor(Qt::PointingHandCursor);
  // The link stands right after "to our " on the second line.
  const QFontMetrics metrics(Label13->font());
  anchors->Place(Label14, {16 + metrics.horizontalAdvance("to our "), 491 + metrics.lineSpacing(), 0, 0},
                 akBottomLeft);
  Label14->installEventFilter(new ClickFilter(Label14, [this] { RunGuarded([this] { Label14Click(); }); }));
}

void TformMain::buildOptionsPage() {
  auto* anchors = new AnchorLayout(AdvOfficePage8, {kPageWidth, kPageHeight});
  Label1 = At("Label1", "Application Look: ");
  anchors->Place(Label1, {16, 16, 0, 0});
  LMDComboBox1 = new QComboBox;
  LMDComboBox1->setObjectName("LMDComboBox1");
  LMDComboBox1->setEditable(false);
  for (const LookItem& item : kLookList) LMDComboBox1->addItem(item.caption);
  anchors->Place(LMDComboBox1, {16, 32, 217, 0});
  connect(LMDComboBox1, &QComboBox::currentIndexChanged, this, Guarded(this, &TformMain::LMDComboBox1Change));
}

void TformMain::LMDComboBox1Change() {
  const int index = LMDComboBox1->currentIndex();
  if (index < 0 || index >= kLookCount) return;
  AdvAppStyler1->SetStyle(kLookList[index].style);
}

}  // namespace plenwick::ui
