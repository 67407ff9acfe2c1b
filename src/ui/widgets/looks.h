#pragma once
// The application's looks: a palette and a style sheet per style, applied to the whole
// application so that every window, including dialogs, takes the chosen look.

#include <QColor>
#include <QPalette>
#include <QString>

class QApplication;

namespace plenwick::ui {

// The toolkit's style numbers.
enum TTMSStyle {
  tsOffice2003Blue = 0,
  tsOffice2003Silver = 1,
  tsOffice2003Olive = 2,
  tsOffice2003Classic = 3,
  tsOffice2007Luna = 4,
  tsOffice2007Obsidian = 5,
  tsWindowsXP = 6,
  tsWhidbey = 7,
  tsCustom = 8,
  tsOffice2007Silver = 9,
};

// The list of looks offered to the user, in the order shown; the order is not the
// order of the style numbers.
struct LookItem {
  const char* caption;
  TTMSStyle style;
};
constexpr LookItem kLookList[] = {
    {"Blue", tsOffice2003Blue},        {"Classic", tsOffice2003Classic},
    {"Olive", tsOffice2003Olive},      {"Silver", tsOffice2003Silver},
    {"Luna", tsOffice2007Luna},        {"Obsidian", tsOffice2007Obsidian},
    {"Silver 2007", tsOffice2007Silver}, {"Whidbey", tsWhidbey},
    {"XP", tsWindowsXP},
};
constexpr int kLookCount = int(sizeof(kLookList) / sizeof(kLookList[0]));

// The colours one look is drawn with.
struct LookColours {
  QColor window;       // page and dialog background
  QColor light;        // top of gradients
  QColor dark;         // bottom of gradients, frames of panels
  QColor border;       // control borders
  QColor accent;       // selected tab, selection, progress
  QColor accentLight;  // hot (hovered) elements
  QColor text;
  QColor bandTop;      // the title band and the tab column
  QColor bandBottom;
};

// The text colour each painted surface of a look takes: the look's own text colour where
// it reads well there, black or white where it would not.
struct LookTextColours {
  QColor glow;       // a glow button at rest (light-window-dark gradient)
  QColor glowHot;    // hovered (accentLight-accent)
  QColor glowDown;   // pressed or checked (accent-accentLight)
  QColor tab;        // a tab of the side column (TabColumnLeft-window)
  QColor tabHot;     // a hovered tab (light-accentLight)
  QColor tabActive;  // the active tab (accentLight-accent)
  // The frame that marks the glow button with the keyboard focus: the accent where it
  // stands out from the button's face and the page around it, else black or white.
  QColor focus;
};

const LookColours& ColoursOf(TTMSStyle style);
// The left end of the side column's gradient (its right end is the window colour): half
// way from the band colour, so that the tab captions read on the darker bands too.
QColor TabColumnLeft(TTMSStyle style);
LookTextColours TextColoursOf(TTMSStyle style);
QPalette PaletteOf(TTMSStyle style);
QString StyleSheetOf(TTMSStyle style);

// Sets the palette and style sheet of the whole application.
void ApplyLook(QApplication& app, TTMSStyle style);
// The look last applied; custom-drawn widgets paint with its colours.
TTMSStyle CurrentLook();
const LookColours& CurrentColours();

}  // namespace plenwick::ui
