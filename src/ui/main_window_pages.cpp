// The pages "Overview" and "Options" of the main window.

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSpinBox>
#include <utility>

#include "automation/engine_choice.h"
#include "ui/main_window.h"
#include "ui/pages/process_page.h"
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

  checkKeepBackups_ = new QCheckBox(QStringLiteral("Keep earlier backups"));
  checkKeepBackups_->setObjectName("checkKeepBackups");
  checkKeepBackups_->setToolTip(QStringLiteral(
      "With \"Make backup\" on the 3.Process page: a run keeps every earlier backup and the "
      "new one takes the next free name (old_name, old_2_name, old_3_name...) instead of "
      "replacing old_name"));
  anchors->Place(checkKeepBackups_, {16, 64, 400, 20});
  connect(checkKeepBackups_, &QCheckBox::toggled, processPage_, &ProcessPage::SetKeepEarlierBackups);
  buildEngineOptions(*anchors);
}

void TformMain::buildEngineOptions(AnchorLayout& anchors) {
  labelEngine_ = new QLabel(QStringLiteral("Engine:"));
  labelEngine_->setObjectName(QStringLiteral("labelEngineChoice"));
  anchors.Place(labelEngine_, {16, 152, 0, 0});
  comboEngine_ = new QComboBox;
  comboEngine_->setObjectName(QStringLiteral("comboEngine"));
  comboEngine_->setEditable(false);
  // The item data is the name the choice is remembered by (that of --engine).
  const std::pair<const char*, automation::EngineChoice> engines[] = {
      {"Automatic", automation::EngineChoice::Automatic},
      {"Built-in engine", automation::EngineChoice::BuiltIn},
      {"Microsoft Word", automation::EngineChoice::Word},
      {"LibreOffice", automation::EngineChoice::LibreOffice}};
  for (const auto& [caption, choice] : engines) {
    comboEngine_->addItem(QString::fromLatin1(caption),
                          QString::fromLatin1(automation::EngineChoiceName(choice)));
  }
  comboEngine_->setAccessibleName(QStringLiteral("Engine"));
  comboEngine_->setToolTip(QStringLiteral(
      "Automatic: Microsoft Word where it can be started, else the built-in engine, which "
      "hands Word 97-2003, RTF and OpenDocument documents that a task changes to LibreOffice.\n"
      "Built-in engine: never another program; such documents fail when a task would change them.\n"
      "Microsoft Word or LibreOffice: that program only. An engine that cannot start stops the "
      "run before any document is touched. 3. Process says which engine served and why."));
  labelEngine_->setBuddy(comboEngine_);
  anchors.Place(comboEngine_, {16, 168, 217, 0});
  connect(comboEngine_, &QComboBox::currentIndexChanged, this, [this] {
    const auto choice = automation::EngineChoiceFromName(comboEngine_->currentData().toString().toStdString());
    processPage_->SetEngine(choice.value_or(automation::EngineChoice::Automatic));
  });

  labelTimeout_ = new QLabel(QStringLiteral("Time limit per document in Word or LibreOffice (seconds):"));
  labelTimeout_->setObjectName(QStringLiteral("labelTimeout"));
  anchors.Place(labelTimeout_, {16, 208, 0, 0});
  spinTimeout_ = new QSpinBox;
  spinTimeout_->setObjectName(QStringLiteral("spinTimeout"));
  spinTimeout_->setRange(10, 86400);
  spinTimeout_->setValue(kDefaultDocumentSeconds);
  spinTimeout_->setAccessibleName(QStringLiteral("Time limit per document in seconds"));
  spinTimeout_->setToolTip(QStringLiteral(
      "A document that takes longer fails and that word processor is ended and started "
      "again. A save in progress is never cut short by this limit: it has its own, five "
      "times as long."));
  labelTimeout_->setBuddy(spinTimeout_);
  anchors.Place(spinTimeout_, {16, 224, 80, 0});
  connect(spinTimeout_, &QSpinBox::valueChanged, processPage_, &ProcessPage::SetDocumentSeconds);
}

void TformMain::comboLookChange() {
  const int index = comboLook_->currentIndex();
  if (index < 0 || index >= kLookCount) return;
  styler_->SetStyle(kLookList[index].style);
}

}  // namespace plenwick::ui
