#pragma once
// Readable text: the contrast ratio of two colours as the Web Content Accessibility
// Guidelines define it, and the choice of a text colour that keeps it.

#include <QColor>
#include <initializer_list>

namespace plenwick::ui {

// 1 (no contrast) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// Ordinary text needs at least this ratio to its background.
constexpr double kReadableContrast = 4.5;

// `preferred` when it reaches kReadableContrast on every one of `backgrounds` (the stops
// of a gradient); otherwise black or white, whichever reads better on all of them.
QColor ReadableTextOn(const QColor& preferred, std::initializer_list<QColor> backgrounds);

}  // namespace plenwick::ui
