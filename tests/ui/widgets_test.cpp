// The toolkit pieces and the small rules of the application shell.

#include "widgets_test.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui/app_title.h"
#include "ui/widgets/anchor_layout.h"
#include "ui/widgets/circular_progress.h"
#include "ui/widgets/contrast.h"
#include "ui/widgets/glow_button.h"
#include "ui/widgets/looks.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/shell_open.h"

namespace plenwick::testing {

void WidgetsTest::openingWithNoProgramForItRaisesAnError() {
  // The offscreen platform has no desktop services, as a machine without any program
  // registered for a kind of file: the request must not vanish silently.
  ui::ShellOpen::SetInterceptor({});
  try {
    ui::ShellOpen::File("/nowhere/plenwick.html");
    QFAIL("no error raised");
  } catch (const std::runtime_error& e) {
    QVERIFY2(QString(e.what()).contains("\"/nowhere/plenwick.html\""), e.what());
  }
}

void WidgetsTest::everyLookKeepsItsTextReadable() {
  QCOMPARE(ui::ContrastRatio(Qt::black, Qt::white), 21.0);
  QCOMPARE(ui::ContrastRatio(QColor("#777777"), QColor("#777777")), 1.0);
  for (const ui::LookItem& look : ui::kLookList) {
    const ui::LookColours& c = ui::ColoursOf(look.style);
    const ui::LookTextColours t = ui::TextColoursOf(look.style);
    const struct {
      const char* surface;
      QColor text;
      QList<QColor> backgrounds;
    } surfaces[] = {
        {"glow button", t.glow, {c.light, c.window, c.dark}},
        {"hovered glow button", t.glowHot, {c.accentLight, c.accent}},
        {"pressed glow button", t.glowDown, {c.accent, c.accentLight}},
        {"tab", t.tab, {ui::TabColumnLeft(look.style), c.window}},
        {"hovered tab", t.tabHot, {c.light, c.accentLight}},
        {"active tab", t.tabActive, {c.accentLight, c.accent}},
        {"label", ui::PaletteOf(look.style).color(QPalette::WindowText), {c.window}},
    };
    for (const auto& s : surfaces) {
      for (const QColor& back : s.backgrounds) {
        QVERIFY2(ui::ContrastRatio(s.text, back) >= ui::kReadableContrast,
                 qPrintable(QString("%1, %2: %3 on %4").arg(look.caption, s.surface,
                                                            s.text.name(), back.name())));
      }
    }
    // The style sheet paints the buttons with these colours.
    QVERIFY(ui::StyleSheetOf(look.style).contains("color: " + t.glowHot.name()));
  }
}

// The glow button with the keyboard focus wears a frame of its own colour, which stands
// out from the button's face and from the page (3:1, what a mark that is not text needs).
void WidgetsTest::focusedGlowButtonIsMarkedInEveryLook() {
  const ui::TTMSStyle before = ui::CurrentLook();
  QWidget window;
  auto* focused = new ui::GlowButton("Search", &window);
  auto* other = new ui::GlowButton("Clear", &window);
  focused->setGeometry(10, 10, 89, 41);
  other->setGeometry(110, 10, 89, 41);
  window.resize(220, 60);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  focused->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(focused->hasFocus());
  for (const ui::LookItem& look : ui::kLookList) {
    ui::ApplyLook(*qApp, look.style);
    const ui::LookColours& c = ui::ColoursOf(look.style);
    const QColor mark = ui::TextColoursOf(look.style).focus;
    for (const QColor& back : {c.light, c.window, c.dark}) {
      QVERIFY2(ui::ContrastRatio(mark, back) >= 3.0,
               qPrintable(QString("%1: %2 on %3").arg(look.caption, mark.name(), back.name())));
    }
    // Both pixels of the frame's left edge carry the mark; the other button has none.
    const QImage focusedFace = focused->grab().toImage();
    const QImage otherFace = other->grab().toImage();
    const int middle = focusedFace.height() / 2;
    for (int x : {0, 1}) {
      QCOMPARE(focusedFace.pixelColor(x * focusedFace.devicePixelRatio(), middle).name(), mark.name());
    }
    QVERIFY2(otherFace.pixelColor(1, middle).name() != mark.name(), look.caption);
  }
  ui::ApplyLook(*qApp, before);
}

void WidgetsTest::applicationTitle_data() {
  QTest::addColumn<QString>("program");
  QTest::addColumn<QString>("title");
  QTest::newRow("plain") << "/usr/bin/Plenwick" << "Plenwick";
  QTest::newRow("upper case") << "/opt/PLENWICK" << "Plenwick";
  QTest::newRow("extension") << "/opt/PlenWick.exe" << "Plenwick";
  QTest::newRow("last extension only") << "/opt/plen.wick.bin" << "plen.wick";
  QTest::newRow("first letter kept") << "/opt/plenwick" << "plenwick";
}

void WidgetsTest::applicationTitle() {
  QFETCH(QString, program);
  QFETCH(QString, title);
  QCOMPARE(ui::ApplicationTitleFrom(program), title);
}

void WidgetsTest::errorBoxText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("shown");
  QTest::newRow("letter") << "Disk full" << "Disk full.";
  QTest::newRow("full stop") << "Disk full." << "Disk full.";
  QTest::newRow("exclamation sorts before") << "Stop!" << "Stop!";
  QTest::newRow("bracket sorts before") << "failed (5)" << "failed (5)";
  QTest::newRow("digit sorts after") << "code 5" << "code 5.";
  QTest::newRow("slash sorts after") << "C:/" << "C:/.";
  QTest::newRow("empty") << "" << "";
}

void WidgetsTest::errorBoxText() {
  QFETCH(QString, text);
  QFETCH(QString, shown);
  QCOMPARE(ui::ErrorBoxText(text), shown);
}

void WidgetsTest::confirmBoxDefaultsToYesAndEscapeAnswersNo() {
  // The real box, answered by keys once it is up.
  const auto answerWith = [](Qt::Key key) {
    QTimer::singleShot(0, [key] {
      QWidget* box = QApplication::activeModalWidget();
      QVERIFY(box);
      QCOMPARE(box->windowTitle(), QString("Confirm"));
      QTest::keyClick(box, key);
    });
  };
  answerWith(Qt::Key_Escape);
  QVERIFY(!ui::MessageBoxes::Confirm(nullptr, "Are you sure to clear file list?"));
  answerWith(Qt::Key_Return);
  QVERIFY(ui::MessageBoxes::Confirm(nullptr, "Are you sure to clear file list?"));
}

void WidgetsTest::busyIndicatorSpinsOnlyWhileEnabled() {
  ui::CircularProgress spinner;
  spinner.setEnabled(false);
  QCOMPARE(spinner.Step(), 5);
  QCOMPARE(spinner.Interval(), 100);
  QVERIFY(!spinner.Spinning());
  spinner.SetInterval(5);
  spinner.setEnabled(true);
  QVERIFY(spinner.Spinning());
  QTRY_VERIFY(spinner.Position() > 0);
  spinner.setEnabled(false);
  const int stoppedAt = spinner.Position();
  QTest::qWait(30);
  QCOMPARE(spinner.Position(), stoppedAt);
}

void WidgetsTest::glowButtonOpensItsMenuFromTheWholeFace() {
  ui::GlowButton button("Add");
  QMenu menu;
  menu.addAction("Word Count");
  button.SetDropDownMenu(&menu);
  button.resize(81, 41);
  button.show();
  QVERIFY(QTest::qWaitForWindowExposed(&button));
  QTimer::singleShot(0, [&] {
    QTRY_VERIFY(menu.isVisible());
    menu.close();
  });
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
  QTRY_VERIFY(!menu.isVisible());
}

void WidgetsTest::anchorsKeepEdgesAtTheirDistance() {
  QWidget parent;
  auto* layout = new ui::AnchorLayout(&parent, {200, 100});
  QWidget fixed, widening, right, bottomRight, all;
  layout->Place(&fixed, {10, 10, 50, 20}, ui::akTopLeft);
  layout->Place(&widening, {10, 40, 180, 20}, ui::akWiden);
  layout->Place(&right, {150, 10, 40, 20}, ui::akTopRight);
  layout->Place(&bottomRight, {150, 70, 40, 20}, ui::akBottomRight);
  layout->Place(&all, {10, 70, 100, 20}, ui::akAll);
  parent.resize(260, 130);
  layout->activate();
  parent.show();
  QCOMPARE(fixed.geometry(), QRect(10, 10, 50, 20));
  QCOMPARE(widening.geometry(), QRect(10, 40, 240, 20));
  QCOMPARE(right.geometry(), QRect(210, 10, 40, 20));
  QCOMPARE(bottomRight.geometry(), QRect(210, 100, 40, 20));
  QCOMPARE(all.geometry(), QRect(10, 70, 160, 50));
  QCOMPARE(parent.minimumSizeHint(), QSize(200, 100));
}

}  // namespace plenwick::testing
