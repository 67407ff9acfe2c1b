#include "ui/pages/page_controls.h"

#include <QFontComboBox>
#include <QMenu>
#include <QStyle>

#include "ui/widgets/caption_panel.h"
#include "ui/widgets/circular_progress.h"
#include "ui/widgets/glow_button.h"

namespace plenwick::ui {

namespace {

QStyle::StandardPixmap PixmapOf(ButtonPicture picture) {
  switch (picture) {
    case ButtonPicture::NewItem:
      return QStyle::SP_FileDialogNewFolder;
    case ButtonPicture::Trash:
      return QStyle::SP_TrashIcon;
    case ButtonPicture::Save:
      return QStyle::SP_DialogSaveButton;
    case ButtonPicture::Play:
      break;
  }
  return QStyle::SP_MediaPlay;
}

GlowButton* NewGlowButton(const QString& name, const QString& caption, ButtonPicture picture,
                          QWidget* parent) {
  auto* button = new GlowButton(caption, parent);
  button->setObjectName(name);
  button->setIcon(button->style()->standardIcon(PixmapOf(picture)));
  button->setFixedHeight(41);
  // A picture alone stands in the middle of the face.
  if (caption.isEmpty()) button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  return button;
}

}  // namespace

QAbstractButton* CreateGlowButton(const QString& name, const QString& caption, ButtonPicture picture,
                                  QWidget* parent) {
  return NewGlowButton(name, caption, picture, parent);
}

QAbstractButton* CreateGlowMenuButton(const QString& name, const QString& caption, ButtonPicture picture,
                                      QMenu* menu, QWidget* parent) {
  GlowButton* button = NewGlowButton(name, caption, picture, parent);
  button->SetDropDownMenu(menu);
  return button;
}

QWidget* CreateBusyIndicator(const QString& name, QWidget* parent) {
  auto* spinner = new CircularProgress(parent);
  spinner->setObjectName(name);
  spinner->SetStep(5);
  spinner->SetInterval(100);
  return spinner;
}

QWidget* CreateCaptionPanel(const QString& name, const QString& caption, QWidget* parent) {
  auto* panel = new CaptionPanel(caption, parent);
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
