#pragma once
// A fresh program window per test, found by object name, with the seams installed.

#include <QTest>
#include <QWidget>

#include <memory>

#include "seams.h"
#include "ui/program_windows.h"

namespace plenwick::testing {

class WindowFixture {
 protected:
  void OpenWindow() {
    seams = std::make_unique<Seams>();
    windows = ui::CreateProgramWindows();
    windows.formMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.formMain.get()));
    windows.formMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(windows.formMain.get()));
  }
  void CloseWindow() {
    windows = {};
    seams.reset();
  }

  ui::TformMain& form() { return *windows.formMain; }

  // The control named `name`; fails the test when there is none.
  template <typename T>
  T* Find(const char* name) {
    T* found = windows.formMain->findChild<T*>(name);
    if (!found) QTest::qFail(qPrintable(QString("no control named %1").arg(name)), __FILE__, __LINE__);
    return found;
  }

  // A double click as the user makes it: press and release, then the second press,
  // which arrives as a double click, and its release.
  static void DoubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
  }

  ui::ProgramWindows windows;
  std::unique_ptr<Seams> seams;
};

}  // namespace plenwick::testing
