#pragma once
// The moment on the count report's date line, in the user's regional formats.

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace plenwick::ui {

// The short date, a blank and the long time of `locale`; the date alone when the time
// is exactly midnight. The long time is given without a time zone, which Qt's long
// format adds and the regional long time does not have.
QString ReportDateTime(const QDateTime& moment, const QLocale& locale = QLocale());

}  // namespace plenwick::ui
