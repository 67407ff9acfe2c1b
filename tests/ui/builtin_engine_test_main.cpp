// Runs the window tests against the built-in engine inside the program's own
// application object.

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include "builtin_engine_run_test.h"
#include "safety_run_test.h"
#include "ui/plenwick_application.h"

int main(int argc, char** argv) {
  // Every run leaves a record in the program's data folder: the tests' go to one of their
  // own.
  QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  plenwick::ui::TApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  plenwick::testing::BuiltInEngineRunTest test;
  plenwick::testing::SafetyRunTest safety;
  const int failed = QTest::qExec(&test, argc, argv);
  return failed | QTest::qExec(&safety, argc, argv);
}
