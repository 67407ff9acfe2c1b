// Runs every window test class inside the program's own application object, so that
// the standard error box and the title are those of the program.

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include "main_window_test.h"
#include "run_pages_test.h"
#include "select_source_test.h"
#include "ui/plenwick_application.h"
#include "widgets_test.h"

int main(int argc, char** argv) {
  // Every run leaves a record in the program's data folder: the tests' go to one of their
  // own.
  QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  plenwick::ui::TApplication app(argc, argv);
  // The document list sorts in the user's locale; the tests expect an English one
  // whatever the machine is set to.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  int failed = 0;
  {
    plenwick::testing::WidgetsTest test;
    failed += QTest::qExec(&test, argc, argv);
  }
  {
    plenwick::testing::MainWindowTest test;
    failed += QTest::qExec(&test, argc, argv);
  }
  {
    plenwick::testing::SelectSourceTest test;
    failed += QTest::qExec(&test, argc, argv);
  }
  {
    plenwick::testing::RunPagesTest test;
    failed += QTest::qExec(&test, argc, argv);
  }
  return failed == 0 ? 0 : 1;
}
