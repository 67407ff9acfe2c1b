// The main window's frame: start-up state, pages and tabs, caption, looks, Help, Close
// and the standard error box.

#include "main_window_test.h"

#include <QApplication>
#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

#include "ui/help_links.h"
#include "ui/pages/tasks_page.h"
#include "ui/remembered_settings.h"
#include "ui/widgets/app_styler.h"
#include "ui/widgets/looks.h"
#include "ui/widgets/office_pager.h"
#include "ui/widgets/office_tab_column.h"

namespace plenwick::testing {

using ui::OfficePage;
using ui::OfficePager;

namespace {

void ClickTab(OfficePager* pager, int position) {
  QTest::mouseClick(pager->TabColumn(), Qt::LeftButton, {}, pager->TabColumn()->TabRect(position).center());
}

QMap<QWidget*, QString> FontsOfEveryWidget() {
  QMap<QWidget*, QString> fonts;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    fonts[top] = top->font().toString();
    for (QWidget* w : top->findChildren<QWidget*>()) fonts[w] = w->font().toString();
  }
  return fonts;
}

QStringList Captions(OfficePager* pager) {
  QStringList captions;
  for (int i = 0; i < pager->PageCount(); ++i) captions << pager->Page(i)->Caption();
  return captions;
}

}  // namespace

void MainWindowTest::startsOnOverviewInTheDesignState() {
  QCOMPARE(form().windowTitle(), QString("Plenword - Overview"));
  auto* pager = Find<OfficePager>("AdvOfficePager1");
  QCOMPARE(pager->ActivePage(), Find<OfficePage>("AdvOfficePage1"));
  QCOMPARE(Captions(pager), (QStringList{"Overview", "", "1.Select Source", "2.Word Tasks", "3.Process",
                                         "4. Log", "", "Options"}));
  for (int i = 0; i < pager->PageCount(); ++i) {
    QCOMPARE(pager->Page(i)->objectName(), QString("AdvOfficePage%1").arg(i + 1));
    QCOMPARE(pager->Page(i)->TabEnabled(), i != 1 && i != 6);
  }
  auto* looks = Find<QComboBox>("LMDComboBox1");
  QCOMPARE(looks->currentText(), QString("Luna"));
  QCOMPARE(form().Styler()->Style(), ui::tsOffice2007Luna);
  QCOMPARE(Find<QLabel>("PanelSummary")->text(), QString("---"));
  QVERIFY(!Find<QToolButton>("buttonOpen")->isEnabled());
  QCOMPARE(Find<QLineEdit>("editFilter")->text(), QString("*.doc"));
  QCOMPARE(Find<QLineEdit>("editPassword")->echoMode(), QLineEdit::Normal);
  QVERIFY(Find<QAbstractButton>("checkboxSubFolder")->isChecked());
  QVERIFY(Find<QAbstractButton>("checkboxAppend")->isChecked());
  QCOMPARE(form().Scan(), nullptr);
  QVERIFY(!windows.frmWaitDlg->isVisible());
  QCOMPARE(QApplication::applicationDisplayName(), QString("ui_test"));
}

void MainWindowTest::everyControlHasItsDesignName() {
  const char* names[] = {
      "AdvToolBarPager1", "AdvReflectionLabel1", "Shader2",        "AdvGlowButton2",  "AdvGlowButton1",
      "AdvReflectionImage1", "Label11",          "Bevel1",         "Label13",         "Label14",
      "Label1",           "LMDComboBox1",        "Label12",        "editSourcePath",  "buttonBrowse",
      "Label15",          "editFilter",          "Label16",        "editPassword",    "checkboxSubFolder",
      "checkboxAppend",   "buttonSearch",        "Bevel2",         "Shader1",         "listFiles",
      "PanelSummary",     "buttonCheckAll",      "buttonUnCheckAll", "buttonOpen",    "buttonClear",
      "AdvPopupMenu2",    "frmWaitDlg",          "panelWait",      "Shader4",         "Label3",
      "labelFoundFiles",  "AdvGlowButton4",
  };
  for (const char* name : names) QVERIFY2(form().findChild<QObject*>(name), name);
  QCOMPARE(Find<QToolButton>("AdvGlowButton2")->text(), QString("Help"));
  QCOMPARE(Find<QToolButton>("AdvGlowButton1")->text(), QString("Close"));
  QCOMPARE(Find<QLabel>("Label14")->text(), QString("website"));
  QCOMPARE(Find<QLabel>("Label3")->text(), QString("Please wait..."));
  QCOMPARE(Find<QToolButton>("AdvGlowButton4")->text(), QString("Cancel"));
  QCOMPARE(windows.frmWaitDlg->size(), QSize(273, 121));
}

void MainWindowTest::captionFollowsTheActivePage() {
  auto* pager = Find<OfficePager>("AdvOfficePager1");
  QSignalSpy changes(pager, &OfficePager::Change);
  for (int position : {2, 3, 4, 5, 7, 0}) {
    ClickTab(pager, position);
    QCOMPARE(pager->ActivePageIndex(), position);
    QCOMPARE(form().windowTitle(), "Plenword - " + pager->Page(position)->Caption());
  }
  QCOMPARE(changes.count(), 6);
  // Selecting by page and by position, as the other pages do.
  QVERIFY(pager->SetActivePage(Find<OfficePage>("AdvOfficePage4")));
  QCOMPARE(form().windowTitle(), QString("Plenword - 2.Word Tasks"));
  QVERIFY(pager->SetActivePageIndex(5));
  QCOMPARE(form().windowTitle(), QString("Plenword - 4. Log"));
  // A display name set on the application is appended to every caption by the window
  // manager's platform window; the title must only follow the application's name.
  const QString name = QCoreApplication::applicationName();
  QCOMPARE(QGuiApplication::applicationDisplayName(), name);
  QCoreApplication::setApplicationName(name + "-probe");
  const QString followed = QGuiApplication::applicationDisplayName();
  QCoreApplication::setApplicationName(name);
  QCOMPARE(followed, name + "-probe");
}

void MainWindowTest::blankTabsCannotBeSelected() {
  auto* pager = Find<OfficePager>("AdvOfficePager1");
  for (int blank : {1, 6}) {
    ClickTab(pager, blank);
    QCOMPARE(pager->ActivePageIndex(), 0);
    QVERIFY(!pager->SetActivePageIndex(blank));
  }
  QCOMPARE(form().windowTitle(), QString("Plenword - Overview"));
}

void MainWindowTest::draggedTabTakesTheDropPosition() {
  auto* pager = Find<OfficePager>("AdvOfficePager1");
  auto* tabs = pager->TabColumn();
  QTest::mousePress(tabs, Qt::LeftButton, {}, tabs->TabRect(7).center());
  QTest::mouseMove(tabs, tabs->TabRect(3).center());
  QTest::mouseRelease(tabs, Qt::LeftButton, {}, tabs->TabRect(0).center());
  QCOMPARE(Captions(pager), (QStringList{"Options", "Overview", "", "1.Select Source", "2.Word Tasks",
                                         "3.Process", "4. Log", ""}));
  QCOMPARE(pager->PagePosition(Find<OfficePage>("AdvOfficePage8")), 0);
  QCOMPARE(pager->PagePosition(Find<OfficePage>("AdvOfficePage1")), 1);
  QCOMPARE(form().windowTitle(), QString("Plenword - Options"));
  ClickTab(pager, 1);
  QCOMPARE(pager->ActivePage(), Find<OfficePage>("AdvOfficePage1"));
  QCOMPARE(form().windowTitle(), QString("Plenword - Overview"));
  // Dragging down: the pages between move up.
  QTest::mousePress(tabs, Qt::LeftButton, {}, tabs->TabRect(0).center());
  QTest::mouseRelease(tabs, Qt::LeftButton, {}, tabs->TabRect(5).center());
  QCOMPARE(Captions(pager), (QStringList{"Overview", "", "1.Select Source", "2.Word Tasks", "3.Process",
                                         "Options", "4. Log", ""}));
}

void MainWindowTest::pickingTheCurrentLookRestylesNothing() {
  auto* looks = Find<QComboBox>("LMDComboBox1");
  QSignalSpy restyled(form().Styler(), &ui::AppStyler::Change);
  qApp->setStyleSheet("/* untouched */");
  QMetaObject::invokeMethod(&form(), "comboLookChange");
  QCOMPARE(restyled.count(), 0);
  QCOMPARE(qApp->styleSheet(), QString("/* untouched */"));

  looks->setCurrentIndex(6);
  QCOMPARE(restyled.count(), 1);
  QCOMPARE(int(form().Styler()->Style()), 9);
  QCOMPARE(qApp->styleSheet(), ui::StyleSheetOf(ui::tsOffice2007Silver));
  QCOMPARE(qApp->palette().color(QPalette::Window), ui::ColoursOf(ui::tsOffice2007Silver).window);
  QMetaObject::invokeMethod(&form(), "comboLookChange");
  QCOMPARE(restyled.count(), 1);
  // No item selected does nothing.
  looks->setCurrentIndex(-1);
  QCOMPARE(int(form().Styler()->Style()), 9);
}

void MainWindowTest::lookListMapsToStyleNumbers_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("style");
  const struct {
    const char* caption;
    int style;
  } rows[] = {{"Blue", 0},     {"Classic", 3},     {"Olive", 2},   {"Silver", 1}, {"Luna", 4},
              {"Obsidian", 5}, {"Silver 2007", 9}, {"Whidbey", 7}, {"XP", 6}};
  for (int i = 0; i < 9; ++i) QTest::newRow(rows[i].caption) << i << rows[i].caption << rows[i].style;
}

void MainWindowTest::lookListMapsToStyleNumbers() {
  QFETCH(int, index);
  QFETCH(QString, caption);
  QFETCH(int, style);
  auto* looks = Find<QComboBox>("LMDComboBox1");
  QCOMPARE(looks->count(), 9);
  QCOMPARE(looks->itemText(index), caption);
  const QMap<QWidget*, QString> fontsAtStart = FontsOfEveryWidget();
  // Pass through another look, so that every row changes the look at least once.
  looks->setCurrentIndex(index == 0 ? 1 : 0);
  looks->setCurrentIndex(index);
  // A look changes colours only: every control keeps the font it started with.
  const QMap<QWidget*, QString> fontsNow = FontsOfEveryWidget();
  for (auto it = fontsAtStart.begin(); it != fontsAtStart.end(); ++it) {
    QVERIFY2(fontsNow.value(it.key()) == it.value(),
             qPrintable(it.key()->objectName() + ": " + it.value() + " became " +
                        fontsNow.value(it.key())));
  }
  QCOMPARE(int(form().Styler()->Style()), style);
  QCOMPARE(ui::CurrentLook(), form().Styler()->Style());
  // The window still draws in the new look.
  QVERIFY(!form().grab().isNull());
}

void MainWindowTest::helpAndWebsiteOpenTheHelpPage() {
  QTest::mouseClick(Find<QToolButton>("AdvGlowButton2"), Qt::LeftButton);
  const QUrl help = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/Help/plenwick.html");
  QCOMPARE(seams->opened, QList<QUrl>{help});
  form().findChild<OfficePager*>("AdvOfficePager1")->SetActivePageIndex(0);
  QTest::mouseClick(Find<QLabel>("Label14"), Qt::LeftButton);
  QCOMPARE(seams->opened.size(), 2);
  QCOMPARE(seams->opened.last(), ui::HomePageUrl());
  QVERIFY(seams->boxes.isEmpty());  // a missing page is the desktop's business
}

void MainWindowTest::closeAndTopBandCloseBothCloseTheWindow() {
  QTest::mouseClick(Find<QToolButton>("AdvGlowButton1"), Qt::LeftButton);
  QVERIFY(!form().isVisible());
  form().show();
  QVERIFY(QTest::qWaitForWindowExposed(&form()));
  QTest::mouseClick(Find<QToolButton>("buttonClose"), Qt::LeftButton);
  QVERIFY(!form().isVisible());
}

void MainWindowTest::errorLeavingAHandlerShowsTheStandardBox() {
  seams->openError = "No viewer for help pages";
  QTest::mouseClick(Find<QToolButton>("AdvGlowButton2"), Qt::LeftButton);
  QTest::mouseClick(Find<QToolButton>("AdvGlowButton2"), Qt::LeftButton);  // the program went on
  QCOMPARE(seams->boxes.size(), 2);
  const ui::BoxRequest& box = seams->boxes.first();
  QCOMPARE(box.caption, QString("ui_test"));
  QCOMPARE(box.text, QString("No viewer for help pages."));
  QCOMPARE(box.icon, QMessageBox::Critical);
  QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  seams->openError.clear();
  QTest::mouseClick(Find<QToolButton>("AdvGlowButton1"), Qt::LeftButton);
  QVERIFY(!form().isVisible());
}

void MainWindowTest::pageContentFollowsTheWindowSize() {
  auto* pager = Find<OfficePager>("AdvOfficePager1");
  pager->SetActivePageIndex(2);
  auto* path = Find<QWidget>("editSourcePath");
  auto* search = Find<QWidget>("buttonSearch");
  auto* list = Find<QWidget>("listFiles");
  auto* clear = Find<QWidget>("buttonClear");
  auto* checkAll = Find<QWidget>("buttonCheckAll");
  auto* close = Find<QWidget>("AdvGlowButton1");
  const QRect path0 = path->geometry(), search0 = search->geometry(), list0 = list->geometry(),
              clear0 = clear->geometry(), checkAll0 = checkAll->geometry();
  const int close0 = form().width() - close->geometry().right();
  form().resize(form().width() + 100, form().height() + 60);
  QTRY_COMPARE(path->width(), path0.width() + 100);
  QCOMPARE(search->x(), search0.x() + 100);
  QCOMPARE(list->size(), list0.size() + QSize(100, 60));
  QCOMPARE(clear->pos(), clear0.topLeft() + QPoint(100, 60));
  QCOMPARE(checkAll->pos(), checkAll0.topLeft() + QPoint(0, 60));
  QCOMPARE(form().width() - close->geometry().right(), close0);
}

}  // namespace plenwick::testing

namespace plenwick::testing {

void MainWindowTest::settingsAreRememberedButNeverThePassword() {
  QTemporaryDir dir;
  const QString file = dir.filePath("plenwick.conf");
  Find<QLineEdit>("editSourcePath")->setText("/data/letters");
  Find<QLineEdit>("editFilter")->setText("*.docx;*.rtf");
  Find<QLineEdit>("editPassword")->setText("never-stored");
  Find<QAbstractButton>("checkboxSubFolder")->setChecked(false);
  Find<QAbstractButton>("checkboxBackup")->setChecked(true);
  Find<QAbstractButton>("checkWordWrap")->click();
  Find<QComboBox>("LMDComboBox1")->setCurrentIndex(5);
  form().resize(900, 700);
  form().Tasks()->AddTask(engine::tkWordCount);
  const auto access = [this] {
    return ui::TaskListAccess{[this] { return form().Tasks()->TaskListJson(); },
                              [this](const QByteArray& json) {
                                form().Tasks()->LoadTaskListJson(json);
                                return true;
                              }};
  };
  {
    QSettings settings(file, QSettings::IniFormat);
    ui::RememberSettings(form(), settings, access());
  }
  QFile written(file);
  QVERIFY(written.open(QIODevice::ReadOnly));
  QVERIFY(!written.readAll().contains("never-stored"));

  CloseWindow();
  OpenWindow();
  QSettings settings(file, QSettings::IniFormat);
  ui::RestoreSettings(form(), settings, access());
  QCOMPARE(form().Tasks()->taskCount(), 1);
  QCOMPARE(form().Tasks()->task(0).Kind, engine::tkWordCount);
  QCOMPARE(Find<QLineEdit>("editSourcePath")->text(), QString("/data/letters"));
  QCOMPARE(Find<QLineEdit>("editFilter")->text(), QString("*.docx;*.rtf"));
  QVERIFY(Find<QLineEdit>("editPassword")->text().isEmpty());
  QVERIFY(!Find<QAbstractButton>("checkboxSubFolder")->isChecked());
  QVERIFY(Find<QAbstractButton>("checkboxAppend")->isChecked());
  QVERIFY(Find<QAbstractButton>("checkboxBackup")->isChecked());
  QVERIFY(Find<QAbstractButton>("checkWordWrap")->isChecked());
  QCOMPARE(Find<QTextEdit>("RichReport")->lineWrapMode(), QTextEdit::WidgetWidth);
  QCOMPARE(Find<QComboBox>("LMDComboBox1")->currentText(), QString("Obsidian"));
  QCOMPARE(ui::CurrentLook(), ui::tsOffice2007Obsidian);
  QCOMPARE(form().size(), QSize(900, 700));
}

// The Exclude box starts with the program's backups and is remembered as the user left it,
// also when cleared; settings written before it was remembered keep the start value.
void MainWindowTest::excludeBoxIsRememberedAlsoWhenCleared() {
  QTemporaryDir dir;
  QCOMPARE(Find<QLineEdit>("editExclude")->text(), QString("old_*"));
  {
    QSettings older(dir.filePath("older.conf"), QSettings::IniFormat);
    older.setValue("source/filter", "*.docx");
    older.sync();
    ui::RestoreSettings(form(), older);
    QCOMPARE(Find<QLineEdit>("editExclude")->text(), QString("old_*"));
  }
  for (const QString& typed : {QString(), QString("*.bak; old_*"), QString("old_*")}) {
    const QString file = dir.filePath("plenwick.conf");
    Find<QLineEdit>("editExclude")->setText(typed);
    {
      QSettings settings(file, QSettings::IniFormat);
      ui::RememberSettings(form(), settings);
    }
    CloseWindow();
    OpenWindow();
    QCOMPARE(Find<QLineEdit>("editExclude")->text(), QString("old_*"));
    QSettings settings(file, QSettings::IniFormat);
    ui::RestoreSettings(form(), settings);
    QCOMPARE(Find<QLineEdit>("editExclude")->text(), typed);
  }
}

// "Forget remembered settings" on "Options" asks first; on Yes nothing is remembered any
// more, not even what this session changes afterwards, and the next start is a fresh one.
void MainWindowTest::forgetRememberedSettingsStartsAfresh() {
  QTemporaryDir dir;
  const QString file = dir.filePath("plenwick.conf");
  auto* forget = Find<QAbstractButton>("buttonForgetSettings");
  QVERIFY(!forget->isEnabled());  // nothing to forget without a settings store
  Find<OfficePager>("AdvOfficePager1")->SetActivePageIndex(7);
  // Placed below the engine's controls, overlapping none of the page's controls.
  const QWidget* options = Find<QWidget>("AdvOfficePage8");
  QVERIFY(forget->geometry().top() > Find<QWidget>("spinTimeout")->geometry().bottom());
  for (const QWidget* other : options->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == forget || !other->isVisibleTo(options)) continue;
    QVERIFY2(!other->geometry().intersects(forget->geometry()), qPrintable(other->objectName()));
  }

  Find<QLineEdit>("editFilter")->setText("*.docx");
  {
    QSettings settings(file, QSettings::IniFormat);
    ui::SettingsMemory memory(form(), settings);
    form().SetSettingsMemory(&memory);
    QVERIFY(forget->isEnabled());
    memory.Remember();
    QVERIFY(settings.contains("source/filter"));

    seams->answers = {QMessageBox::No};
    QTest::mouseClick(forget, Qt::LeftButton);
    QCOMPARE(seams->boxes.size(), 1);
    QCOMPARE(seams->boxes[0].caption, QString("Confirm"));
    QVERIFY(settings.contains("source/filter"));
    QVERIFY(Find<QLabel>("labelForgotten")->isHidden());

    QTest::mouseClick(forget, Qt::LeftButton);  // Yes
    QCOMPARE(seams->boxes.size(), 2);
    QVERIFY(settings.allKeys().isEmpty());
    QVERIFY(Find<QLabel>("labelForgotten")->isVisible());
    QVERIFY(!forget->isEnabled());
    Find<QLineEdit>("editFilter")->setText("*.rtf");
    memory.Remember();  // the end of the session keeps nothing either
    QVERIFY(settings.allKeys().isEmpty());
    form().SetSettingsMemory(nullptr);
  }
  CloseWindow();
  OpenWindow();
  QSettings settings(file, QSettings::IniFormat);
  ui::SettingsMemory memory(form(), settings);
  memory.Restore();
  QCOMPARE(Find<QLineEdit>("editFilter")->text(), QString("*.doc"));
}

// The help page tells what the program keeps between starts, how to forget it, and what
// the counting tasks can include.
void MainWindowTest::helpSaysWhatIsRememberedAndWhatIsCounted() {
  QFile page(PLENWICK_HELP_PAGE);
  QVERIFY(page.open(QIODevice::ReadOnly));
  const QString help = QString::fromUtf8(page.readAll()).simplified();
  QVERIFY(!help.contains("Nothing is stored"));
  QVERIFY(!help.contains("optionally including footnotes and endnotes, and for letters"));
  QVERIFY(help.contains("<b>Word count</b>, optionally including footnotes and endnotes, and "
                        "<b>Letter count</b>, optionally including spaces"));
  for (const char* remembered : {"the source folder", "<b>Exclude</b>", "<b>Engine</b>",
                                 "the time limit per document", "the task list",
                                 "The password is never stored", "<b>Forget remembered settings</b>"}) {
    QVERIFY2(help.contains(remembered), remembered);
  }
}

void MainWindowTest::damagedSettingsGiveTheDesignState() {
  QTemporaryDir dir;
  const QByteArray damaged[] = {
      QByteArray("\x00\xff\xfe garbage [[[ =\n\x01", 20),
      "[source]\nfilter=\nsubfolders=maybe\n[window]\nlook=99\ngeometry=notbytes\n",
      "[window]\nlook=-1\n[log]\nwordWrap=1\n",
  };
  for (const QByteArray& content : damaged) {
    const QString file = dir.filePath("damaged.conf");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(content);
    out.close();
    QSettings settings(file, QSettings::IniFormat);
    ui::RestoreSettings(form(), settings);
    QCOMPARE(Find<QLineEdit>("editFilter")->text(), QString("*.doc"));
    QCOMPARE(Find<QLineEdit>("editExclude")->text(), QString("old_*"));
    QVERIFY(Find<QAbstractButton>("checkboxSubFolder")->isChecked());
    QVERIFY(!Find<QAbstractButton>("checkWordWrap")->isChecked());
    QCOMPARE(Find<QComboBox>("LMDComboBox1")->currentText(), QString("Luna"));
  }
}

}  // namespace plenwick::testing

namespace plenwick::testing {

void MainWindowTest::everyControlHasAnAccessibleName() {
  QStringList unnamed;
  for (QWidget* w : form().findChildren<QWidget*>()) {
    // The controls a user can reach: what takes focus, and what shows a value.
    const bool control = (w->focusPolicy() & Qt::TabFocus) || w->inherits("QProgressBar") ||
                         w->inherits("plenwick::ui::CircularProgress");
    if (!control || w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a || a->text(QAccessible::Name).trimmed().isEmpty()) unnamed << w->objectName();
  }
  QVERIFY2(unnamed.isEmpty(), qPrintable("no accessible name: " + unnamed.join(", ")));
}

// Every page walked in turn (and every sheet of the task editors, as a task of each kind
// shows it): no enabled button, check box, edit, drop-down or number box goes without a
// tooltip, and so do the wait dialog's.
void MainWindowTest::everyControlThatDoesSomethingHasATooltip() {
  const auto untipped = [](QWidget* root) {
    QStringList missing;
    for (QWidget* w : root->findChildren<QWidget*>()) {
      const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w);
      // The edit inside a drop-down or number box is part of it, the corner button of a
      // table part of the table.
      const bool inner = w->parentWidget() && (qobject_cast<QComboBox*>(w->parentWidget()) ||
                                               qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                                               qobject_cast<QAbstractItemView*>(w->parentWidget()));
      if (!control || inner || !w->isEnabled() || w->objectName().startsWith("qt_")) continue;
      if (w->toolTip().trimmed().isEmpty()) missing << w->objectName();
    }
    return missing;
  };
  auto* pager = Find<OfficePager>("AdvOfficePager1");
  QStringList missing;
  for (int page = 0; page < 8; ++page) {
    pager->SetActivePageIndex(page);
    missing << untipped(pager->ActivePage());
  }
  for (int kind = 0; kind <= engine::tkReplaceTextAndFont; ++kind) {
    form().Tasks()->AddTask(engine::TaskKind(kind));
  }
  for (int page : {3, 4}) {  // the editors, and Start now that it may be pressed
    pager->SetActivePageIndex(page);
    missing << untipped(pager->ActivePage());
  }
  missing << untipped(windows.frmWaitDlg);
  missing << untipped(Find<QWidget>("AdvToolBarPager1"));
  missing << untipped(Find<QWidget>("Shader2"));
  missing.removeDuplicates();
  QVERIFY2(missing.isEmpty(), qPrintable("no tooltip: " + missing.join(", ")));
}

void MainWindowTest::keyboardAloneWalksThePagesAndReachesEveryButton() {
  auto* pager = Find<OfficePager>("AdvOfficePager1");
  QStringList visited;
  for (int step = 0; step < 7; ++step) {
    QTest::keyClick(&form(), Qt::Key_PageDown, Qt::ControlModifier);
    visited << pager->ActivePage()->Caption();
  }
  // The blank spacer tabs are skipped; the walk goes round.
  QCOMPARE(visited, (QStringList{"1.Select Source", "2.Word Tasks", "3.Process", "4. Log",
                                 "Options", "Overview", "1.Select Source"}));
  QTest::keyClick(&form(), Qt::Key_PageUp, Qt::ControlModifier);
  QCOMPARE(pager->ActivePage()->Caption(), QString("Overview"));
  QTest::keyClick(&form(), Qt::Key_3, Qt::AltModifier);
  QCOMPARE(pager->ActivePage()->Caption(), QString("3.Process"));
  QTest::keyClick(&form(), Qt::Key_1, Qt::AltModifier);
  QCOMPARE(pager->ActivePage()->Caption(), QString("1.Select Source"));

  // Tab reaches every enabled button of the page, and the page's edits.
  QSet<QString> reached;
  for (int i = 0; i < 40; ++i) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form(), Qt::Key_Tab);
    if (QWidget* focus = QApplication::focusWidget()) reached << focus->objectName();
  }
  for (const char* name : {"editSourcePath", "buttonBrowse", "editFilter", "editPassword",
                           "checkboxSubFolder", "checkboxAppend", "buttonSearch", "listFiles",
                           "buttonCheckAll", "buttonUnCheckAll", "buttonClear"}) {
    QVERIFY2(reached.contains(name), name);
  }
}

}  // namespace plenwick::testing
