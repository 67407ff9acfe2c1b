// Runs the window tests against the built-in engine inside the program's own
// application object.

#include <QLocale>
#include <QTest>

#include "builtin_engine_run_test.h"
#include "safety_run_test.h"
#include "ui/plenwick_application.h"

int main(int argc, char** argv) {
  plenwick::ui::TApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  plenwick::testing::BuiltInEngineRunTest test;
  plenwick::testing::SafetyRunTest safety;
  const int failed = QTest::qExec(&test, argc, argv);
  return failed | QTest::qExec(&safety, argc, argv);
}
