#pragma once
// The styled controls the pages are built from, made in one place: the widget toolkit's
// glow buttons, busy indicator and captioned panels, and the font and size drop-downs.
// Every control gets its design name as object name.

#include <QString>

class QAbstractButton;
class QComboBox;
class QMenu;
class QWidget;

namespace plenwick::ui {

// The picture on a glow button: the play sign unless the button's job has one of its own.
enum class ButtonPicture { Play, NewItem, Trash, Save };

// A push button with a caption (may be empty) and a picture.
QAbstractButton* CreateGlowButton(const QString& name, const QString& caption, ButtonPicture picture,
                                  QWidget* parent);
// A button whose whole face opens `menu`.
QAbstractButton* CreateGlowMenuButton(const QString& name, const QString& caption, ButtonPicture picture,
                                      QMenu* menu, QWidget* parent);
// A circular busy indicator that spins on its own timer while it is enabled.
QWidget* CreateBusyIndicator(const QString& name, QWidget* parent);
// A panel showing `caption` above its contents; give it a layout.
QWidget* CreateCaptionPanel(const QString& name, const QString& caption, QWidget* parent);
// An editable drop-down of the installed fonts, every font type.
QComboBox* CreateFontSelector(const QString& name, QWidget* parent);
// An editable drop-down of the usual font sizes.
QComboBox* CreateFontSizeSelector(const QString& name, QWidget* parent);

}  // namespace plenwick::ui
