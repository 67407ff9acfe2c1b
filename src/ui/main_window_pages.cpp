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
  auto* anchors = new AnchorLayout(pageOverview_, {kPageWidth, kPageHeight});
  imageOverview_ = new ReflectionImage;
  imageOverview_->setObjectName("AdvReflectionImage1");
  imageOverview_->SetPicture(OverviewPicture());
  imageOverview_->SetReflection(100, -50);
  anchors->Place(imageOverview_, {8, 8, 701, 516}, akAll);

  labelIntro_ = At("Label11",
               "Plenwick Utility allows you to change your documents by the gross and save you a lot of time.");
  labelIntro_->setWordWrap(true);
  anchors->Place(labelIntro_, {321, 8, 381, 26}, akTopRight);

  separatorOverview_ = new QFrame;
  separatorOverview_->setObjectName("Bevel1");
  separatorOverview_->setFrameShape(QFrame::HLine);
  separatorOverview_->setFrameShadow(QFrame::Sunken);
  anchors->Place(separatorOverview_, {8, 485, 697, 2}, akLeft | akRight | akBottom);

  labelMoreAbout_ = At("Label13", "To find more about us and Plenwick Utility product plese go\nto our ");
  anchors->Place(labelMoreAbout_, {16, 491, 0, 0}, akBottomLeft);

  labelWebsite_ = At("Label14", "website");
  QFont link = labelWebsite_->font();
  link.setUnderline(true);
  labelWebsite_->setFont(link);
  labelWebsite_->setStyleSheet("color: blue;");
  labelWebsite_->setCursor(Qt::PointingHandCursor);
  // The link stands right after "to our " on the second line.
  const QFontMetrics metrics(labelMoreAbout_->font());
  anchors->Place(labelWebsite_, {16 + metrics.horizontalAdvance("to our "), 491 + metrics.lineSpacing(), 0, 0},
                 akBottomLeft);
  labelWebsite_->installEventFilter(new ClickFilter(labelWebsite_, [this] { RunGuarded([this] { labelWebsiteClick(); }); }));
}

void TformMain::buildOptionsPage() {
  auto* anchors = new AnchorLayout(pageOptions_, {kPageWidth, kPageHeight});
  labelLook_ = At("Label1", "Application Look: ");
  anchors->Place(labelLook_, {16, 16, 0, 0});
  comboLook_ = new QComboBox;
  comboLook_->setObjectName("LMDComboBox1");
  comboLook_->setEditable(false);
  for (const LookItem& item : kLookList) comboLook_->addItem(item.caption);
  anchors->Place(comboLook_, {16, 32, 217, 0});
  connect(comboLook_, &QComboBox::currentIndexChanged, this, Guarded(this, &TformMain::comboLookChange));
}

void TformMain::comboLookChange() {
  const int index = comboLook_->currentIndex();
  if (index < 0 || index >= kLookCount) return;
  styler_->SetStyle(kLookList[index].style);
}

}  // namespace plenwick::ui
