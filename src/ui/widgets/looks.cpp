#include "ui/widgets/looks.h"

#include <QApplication>

#include "ui/widgets/contrast.h"

namespace plenwick::ui {

namespace {

LookColours Make(const char* window, const char* light, const char* dark, const char* border,
                 const char* accent, const char* accentLight, const char* text,
                 const char* bandTop, const char* bandBottom) {
  return {QColor(window), QColor(light),       QColor(dark),
          QColor(border), QColor(accent),      QColor(accentLight),
          QColor(text),   QColor(bandTop),     QColor(bandBottom)};
}

const LookColours& Lookup(TTMSStyle style) {
  static const LookColours blue =
      Make("#dbe8fb", "#f3f8ff", "#9ebef5", "#3b619c", "#ffc46a", "#ffeab0", "#000000", "#c9dcf9", "#7ea4e0");
  static const LookColours silver =
      Make("#eeeef4", "#fbfbfd", "#c2c2d6", "#7c7c94", "#ffc46a", "#ffeab0", "#000000", "#e5e5ee", "#a9a9c0");
  static const LookColours olive =
      Make("#eef1dc", "#f9faee", "#c4d199", "#6f7f3c", "#ffc46a", "#ffeab0", "#000000", "#e1e8c7", "#a8ba6f");
  static const LookColours classic =
      Make("#ece9d8", "#f7f6f1", "#d4d0c8", "#808080", "#b6bdd2", "#d7dbe8", "#000000", "#ece9d8", "#c5c2b2");
  static const LookColours luna =
      Make("#d7e6f9", "#f1f7ff", "#b6d1f3", "#7da2ce", "#ffd36a", "#fff1c4", "#15428b", "#e2eefc", "#a9c7ef");
  static const LookColours obsidian =
      Make("#535353", "#767676", "#3f3f3f", "#2a2a2a", "#ffc65c", "#ffe5a6", "#ffffff", "#6a6a6a", "#2f2f2f");
  static const LookColours xp =
      Make("#ece9d8", "#fdfdfb", "#d8d4c0", "#003c74", "#4a7fd6", "#c1d2ee", "#000000", "#0a57d5", "#3c8cf7");
  static const LookColours whidbey =
      Make("#f0efe6", "#fcfcf9", "#e0dfd2", "#8c8a7c", "#c1d2ee", "#e0e8f6", "#000000", "#e9e8de", "#c3c1b2");
  static const LookColours silver2007 =
      Make("#eef0f4", "#fdfdfe", "#cfd4de", "#8b93a5", "#ffd36a", "#fff1c4", "#2d3542", "#f3f4f7", "#c3c8d3");
  switch (style) {
    case tsOffice2003Blue: return blue;
    case tsOffice2003Silver: return silver;
    case tsOffice2003Olive: return olive;
    case tsOffice2003Classic: return classic;
    case tsOffice2007Luna: return luna;
    case tsOffice2007Obsidian: return obsidian;
    case tsWindowsXP: return xp;
    case tsWhidbey: return whidbey;
    case tsOffice2007Silver: return silver2007;
    case tsCustom: break;
  }
  return luna;
}

QString Hex(const QColor& c) { return c.name(QColor::HexRgb); }

// Greyed text reads as disabled on every look, light or dark.
const QColor kDisabledText(0x8a, 0x8a, 0x8a);

TTMSStyle current = tsOffice2007Luna;

}  // namespace

const LookColours& ColoursOf(TTMSStyle style) { return Lookup(style); }

QColor TabColumnLeft(TTMSStyle style) {
  const LookColours& c = Lookup(style);
  return QColor((c.bandTop.red() + c.window.red()) / 2, (c.bandTop.green() + c.window.green()) / 2,
                (c.bandTop.blue() + c.window.blue()) / 2);
}

LookTextColours TextColoursOf(TTMSStyle style) {
  const LookColours& c = Lookup(style);
  return {ReadableTextOn(c.text, {c.light, c.window, c.dark}),
          ReadableTextOn(c.text, {c.accentLight, c.accent}),
          ReadableTextOn(c.text, {c.accent, c.accentLight}),
          ReadableTextOn(c.text, {TabColumnLeft(style), c.window}),
          ReadableTextOn(c.text, {c.light, c.accentLight}),
          ReadableTextOn(Qt::black, {c.accentLight, c.accent}),
          ReadableTextOn(c.accent, {c.light, c.window, c.dark})};
}

QPalette PaletteOf(TTMSStyle style) {
  const LookColours& c = Lookup(style);
  QPalette p;
  p.setColor(QPalette::Window, c.window);
  p.setColor(QPalette::WindowText, c.text);
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::AlternateBase, c.light);
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::Button, c.dark);
  p.setColor(QPalette::ButtonText, c.text);
  p.setColor(QPalette::Light, c.light);
  p.setColor(QPalette::Midlight, c.window);
  p.setColor(QPalette::Mid, c.dark);
  p.setColor(QPalette::Dark, c.border);
  p.setColor(QPalette::Shadow, c.border.darker(150));
  p.setColor(QPalette::Highlight, c.accent);
  p.setColor(QPalette::HighlightedText, Qt::black);
  p.setColor(QPalette::ToolTipBase, c.light);
  p.setColor(QPalette::ToolTipText, Qt::black);
  p.setColor(QPalette::PlaceholderText, c.border);
  p.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledText);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, kDisabledText);
  p.setColor(QPalette::Disabled, QPalette::Text, kDisabledText);
  return p;
}

QString StyleSheetOf(TTMSStyle style) {
  const LookColours& c = Lookup(style);
  const LookTextColours t = TextColoursOf(style);
  const QString gradient = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:0.5 %2, stop:1 %3)";
  const QString face = gradient.arg(Hex(c.light), Hex(c.window), Hex(c.dark));
  const QString hot = gradient.arg(Hex(c.accentLight), Hex(c.accentLight), Hex(c.accent));
  const QString down = gradient.arg(Hex(c.accent), Hex(c.accent), Hex(c.accentLight));
  QString sheet;
  sheet += QString("QToolButton[glow=\"true\"] { color: %1; background: %2; border: 1px solid %3;"
                   " border-radius: 3px; padding: 2px 6px; }\n")
               .arg(Hex(t.glow), face, Hex(c.border));
  sheet += QString("QToolButton[glow=\"true\"]:hover { color: %1; background: %2; }\n")
               .arg(Hex(t.glowHot), hot);
  sheet += QString("QToolButton[glow=\"true\"]:pressed, QToolButton[glow=\"true\"]:checked"
                   " { color: %1; background: %2; }\n")
               .arg(Hex(t.glowDown), down);
  sheet += QString("QToolButton[glow=\"true\"]:disabled { color: %1; background: %2; }\n")
               .arg(Hex(kDisabledText), Hex(c.window));
  // The focus mark: a frame twice as thick in its own colour; the padding gives back the
  // extra pixel so that the caption does not move.
  sheet += QString("QToolButton[glow=\"true\"]:focus { border: 2px solid %1; padding: 1px 5px; }\n")
               .arg(Hex(t.focus));
  sheet += "QToolButton[glow=\"true\"]::menu-indicator { subcontrol-position: right bottom; }\n";
  sheet += QString("QMenu { background: %1; color: black; border: 1px solid %2; }\n"
                   "QMenu::item { padding: 4px 24px 4px 20px; }\n"
                   "QMenu::item:selected { background: %3; border: 1px solid %4; }\n")
               .arg(Hex(c.light), Hex(c.border), Hex(c.accentLight), Hex(c.accent));
  sheet += QString("QHeaderView::section { background: %1; color: black; border: none;"
                   " border-right: 1px solid %2; border-bottom: 1px solid %2; padding: 2px 4px; }\n")
               .arg(face, Hex(c.border));
  sheet += QString("QTreeView, QListView, QTextEdit, QPlainTextEdit { border: 1px solid %1;"
                   " gridline-color: %2; selection-background-color: %3; selection-color: black; }\n")
               .arg(Hex(c.border), Hex(c.dark), Hex(c.accentLight));
  sheet += QString("QLineEdit, QComboBox, QSpinBox, QDoubleSpinBox { border: 1px solid %1;"
                   " background: white; color: black; padding: 1px 3px; }\n")
               .arg(Hex(c.border));
  sheet += QString("QLineEdit:focus, QComboBox:focus { border: 1px solid %1; }\n").arg(Hex(c.accent));
  sheet += QString("QProgressBar { border: 1px solid %1; background: white; text-align: center;"
                   " color: black; }\nQProgressBar::chunk { background: %2; }\n")
               .arg(Hex(c.border), gradient.arg(Hex(c.accentLight), Hex(c.accent), Hex(c.accent)));
  return sheet;
}

void ApplyLook(QApplication& app, TTMSStyle style) {
  current = style;
  app.setPalette(PaletteOf(style));
  app.setStyleSheet(StyleSheetOf(style));
}

TTMSStyle CurrentLook() { return current; }

const LookColours& CurrentColours() { return Lookup(current); }

}  // namespace plenwick::ui
