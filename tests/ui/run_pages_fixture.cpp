#include "run_pages_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>

#include "ui/widgets/office_pager.h"

namespace plenwick::testing {

void RunPagesFixture::ShowPage(int position) {
  QVERIFY(Find<ui::OfficePager>("AdvOfficePager1")->SetActivePageIndex(position));
}

void RunPagesFixture::Search(const QString& folder, const QString& filter) {
  ShowPage(2);
  Find<QLineEdit>("editSourcePath")->setText(folder);
  Find<QLineEdit>("editFilter")->setText(filter);
  // Returns when the wait dialog has closed.
  QTest::mouseClick(Find<QAbstractButton>("buttonSearch"), Qt::LeftButton);
  // The offscreen platform gives the focus back to no window when the dialog closes.
  form().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form()));
}

void RunPagesFixture::AddTask(const char* action) {
  ShowPage(kTasksPosition);
  auto* menu = Find<QMenu>("AdvPopupMenu1");
  auto* item = menu->findChild<QAction*>(action);
  QVERIFY2(item, action);
  bool clicked = false;
  // The menu runs its own loop while it is open; it is answered from inside that loop.
  QTimer::singleShot(0, menu, [&] {
    const QDeadlineTimer deadline(5000);
    while (!menu->isVisible() && !deadline.hasExpired()) QApplication::processEvents();
    if (!menu->isVisible()) return;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    clicked = true;
  });
  QTest::mouseClick(Find<QAbstractButton>("AdvGlowButton7"), Qt::LeftButton);
  QVERIFY2(clicked, "the Add button opened no menu");
  QTRY_VERIFY(!menu->isVisible());
}

void RunPagesFixture::TypeInto(const char* control, const QString& text) {
  auto* widget = Find<QWidget>(control);
  QVERIFY2(widget, control);
  auto* edit = qobject_cast<QLineEdit*>(widget);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) edit = combo->lineEdit();
  QVERIFY2(edit, control);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

void RunPagesFixture::ClickStart() {
  ShowPage(kProcessPosition);
  QVERIFY(Start()->isEnabled());
  QTest::mouseClick(Start(), Qt::LeftButton);
}

QAbstractButton* RunPagesFixture::Start() { return Find<QAbstractButton>("buttonStart"); }

QString RunPagesFixture::ActiveSheet() {
  return Find<QStackedWidget>("AdvPageControl1")->currentWidget()->objectName();
}

QStringList RunPagesFixture::TaskCaptions() {
  QStringList captions;
  auto* list = Find<QListWidget>("ListBox1");
  for (int i = 0; i < list->count(); ++i) captions << list->item(i)->text();
  return captions;
}

QStringList RunPagesFixture::ReportLines() {
  return Find<QTextEdit>("RichReport")->toPlainText().split('\n');
}

int RunPagesFixture::ActivePosition() { return Find<ui::OfficePager>("AdvOfficePager1")->ActivePageIndex(); }

void RunPagesFixture::WriteFile(const QString& root, const QString& relative, const QByteArray& content) {
  const QString path = root + "/" + relative;
  QVERIFY(QDir().mkpath(QFileInfo(path).path()));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(content), qint64(content.size()));
}

}  // namespace plenwick::testing
