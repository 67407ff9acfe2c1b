// Page "1.Select Source" on a temporary folder tree: the search flow with its wait
// dialog, the rows, the buttons, the summary line and the context menu.

#include "select_source_test.h"

#include <tuple>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QTimer>
#include <QTreeWidget>

#include "search/search_thread.h"
#include "ui/document_list_view.h"
#include "ui/wait_dlg.h"
#include "ui/widgets/office_pager.h"

namespace plenwick::testing {

namespace {

const char* const kTree[] = {
    "delta.doc", "alpha.doc", "notes.txt", "Zulu.doc", "sub/charlie.doc", "sub/alpha.doc",
    "sub/deeper/bravo.doc", "folder.doc/inside.txt",
};

void ClickRow(QTreeWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
  const QRect r = list->visualItemRect(list->topLevelItem(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, r.center() + QPoint(20, 0));
}

}  // namespace

void SelectSourceTest::init() {
  QVERIFY(tree.isValid());
  for (const char* path : kTree) Touch(path);
  OpenWindow();
  Find<ui::OfficePager>("AdvOfficePager1")->SetActivePageIndex(2);
}

void SelectSourceTest::cleanup() {
  CloseWindow();
  QTRY_COMPARE(search::TSearchThread::LiveCount(), 0);
  QDir(tree.path()).removeRecursively();
  QDir().mkpath(tree.path());
}

void SelectSourceTest::Touch(const QString& relative) {
  QDir().mkpath(QFileInfo(P(relative)).path());
  QFile file(P(relative));
  QVERIFY(file.open(QIODevice::WriteOnly));
}

void SelectSourceTest::Search(const QString& folder) {
  Find<QLineEdit>("editSourcePath")->setText(folder);
  // Returns when the wait dialog has closed.
  QTest::mouseClick(Find<QToolButton>("buttonSearch"), Qt::LeftButton);
  // The offscreen platform gives the focus back to no window when the dialog closes.
  form().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form()));
}

QTreeWidget* SelectSourceTest::List() { return Find<QTreeWidget>("listFiles"); }

QStringList SelectSourceTest::Captions() {
  QStringList out;
  for (int i = 0; i < List()->topLevelItemCount(); ++i) out << List()->topLevelItem(i)->text(0);
  return out;
}

QStringList SelectSourceTest::Paths() {
  QStringList out;
  for (int i = 0; i < List()->topLevelItemCount(); ++i) out << List()->topLevelItem(i)->text(1);
  return out;
}

QString SelectSourceTest::Summary() { return Find<QLabel>("PanelSummary")->text(); }

void SelectSourceTest::searchListsCheckedRowsSortedByFileName() {
  Search(tree.path());
  // Locale order (not code order: "Zulu" after "delta"); equal names keep the order in
  // which they were found, and a folder matching the filter is a row like a document.
  QCOMPARE(Captions(), (QStringList{"alpha.doc", "alpha.doc", "bravo.doc", "charlie.doc", "delta.doc",
                                    "folder.doc", "Zulu.doc"}));
  QCOMPARE(Paths(), (QStringList{P("alpha.doc"), P("sub/alpha.doc"), P("sub/deeper/bravo.doc"),
                                 P("sub/charlie.doc"), P("delta.doc"), P("folder.doc"), P("Zulu.doc")}));
  for (int i = 0; i < List()->topLevelItemCount(); ++i) {
    QCOMPARE(List()->topLevelItem(i)->checkState(0), Qt::Checked);
  }
  QCOMPARE(List()->headerItem()->text(0), QString("Filename"));
  QCOMPARE(List()->headerItem()->text(1), QString("Path"));
  QCOMPARE(Summary(), QString("Summary: 7 of 7 total files selected"));
  QCOMPARE(Find<QLabel>("labelFoundFiles")->text(), QString("7 files found..."));
  QVERIFY(!windows.frmWaitDlg->isVisible());
  QVERIFY(Find<ui::OfficePager>("AdvOfficePager1")->isEnabled());
  QVERIFY(form().Scan() && !form().Scan()->Searching());  // kept until the next search
  QVERIFY(form().IsFileListed(P("alpha.doc")));
  QVERIFY(!form().IsFileListed(P("ALPHA.doc")));
  QVERIFY(!form().IsFileListed(P("notes.txt")));
}

void SelectSourceTest::waitDialogCountsWhileThePagerIsDisabled() {
  QList<int> counts;
  bool modalAndLocked = true;
  connect(windows.frmWaitDlg, &ui::TfrmWaitDlg::FoundCountShown, this, [&](int count) {
    counts << count;
    if (count == 0) return;  // set before the dialog is shown
    modalAndLocked = modalAndLocked && windows.frmWaitDlg->isVisible() && windows.frmWaitDlg->isModal() &&
                     !Find<ui::OfficePager>("AdvOfficePager1")->isEnabled();
  });
  Search(tree.path());
  QCOMPARE(counts, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  QVERIFY(modalAndLocked);
  // Esc does not close the dialog: only Cancel or the end of the search does.
  windows.frmWaitDlg->show();
  QTest::keyClick(windows.frmWaitDlg, Qt::Key_Escape);
  QVERIFY(windows.frmWaitDlg->isVisible());
  windows.frmWaitDlg->hide();
}

void SelectSourceTest::namesDifferingInCaseAreTwoRowsAndRepeatsOne() {
  Touch("case/Echo.doc");
  Touch("case/echo.doc");
  Search(P("case"));
  QStringList captions = Captions();
  captions.sort();
  QCOMPARE(captions, (QStringList{"Echo.doc", "echo.doc"}));
  QVERIFY(form().IsFileListed(P("case/Echo.doc")));
  QVERIFY(form().IsFileListed(P("case/echo.doc")));
  // A path reported twice by one search gets one row.
  auto* list = qobject_cast<ui::DocumentListView*>(List());
  QCOMPARE(list->AddDocuments({P("x.doc"), P("x.doc"), P("case/echo.doc")}), 1);
  QCOMPARE(Paths().count(P("x.doc")), 1);
}

void SelectSourceTest::addingInSlicesGivesTheRowsOfOneAdd() {
  auto* list = qobject_cast<ui::DocumentListView*>(List());
  list->AddDocuments({P("m/kilo.doc")});
  const QStringList paths{P("a/zulu.doc"), P("a/echo.doc"), P("m/kilo.doc"), P("b/alpha.doc"),
                          P("a/echo.doc"), P("b/delta.doc"), P("c/bravo.doc")};
  list->BeginAdding(paths);
  QVERIFY(list->AddSome(3));
  QCOMPARE(list->topLevelItemCount(), 1);  // the rows go in together at the end
  QVERIFY(!list->AddSome(3));
  QVERIFY(!list->Adding());
  QCOMPARE(list->AddedCount(), 5);
  QCOMPARE(Captions(), (QStringList{"alpha.doc", "bravo.doc", "delta.doc", "echo.doc", "kilo.doc", "zulu.doc"}));

  // Finished early (Cancel), the rows made so far go in, sorted.
  list->clear();
  list->BeginAdding(paths);
  QVERIFY(list->AddSome(2));
  list->FinishAdding();
  QCOMPARE(list->AddedCount(), 2);
  QCOMPARE(Captions(), (QStringList{"echo.doc", "zulu.doc"}));
  QVERIFY(!list->AddSome(2));
  QCOMPARE(list->topLevelItemCount(), 2);
}

void SelectSourceTest::headerSortsByItsColumnUntilRowsAreAdded() {
  Search(P("sub"));
  QCOMPARE(Captions(), (QStringList{"alpha.doc", "bravo.doc", "charlie.doc"}));
  // By path: sub/alpha, sub/charlie, sub/deeper/bravo.
  QTest::mouseClick(List()->header()->viewport(), Qt::LeftButton, {},
                    QPoint(List()->header()->sectionViewportPosition(1) + 10, 5));
  QCOMPARE(Captions(), (QStringList{"alpha.doc", "charlie.doc", "bravo.doc"}));
  QTest::mouseClick(List()->header()->viewport(), Qt::LeftButton, {},
                    QPoint(List()->header()->sectionViewportPosition(1) + 10, 5));
  QCOMPARE(Captions(), (QStringList{"bravo.doc", "charlie.doc", "alpha.doc"}));
  Search(P("sub"));  // nothing new: the order stays
  QCOMPARE(Captions(), (QStringList{"bravo.doc", "charlie.doc", "alpha.doc"}));
  // New rows sort the list by file name again.
  Touch("sub/aardvark.doc");
  Search(P("sub"));
  QCOMPARE(Captions(), (QStringList{"aardvark.doc", "alpha.doc", "bravo.doc", "charlie.doc"}));
}

void SelectSourceTest::appendKeepsRowsAndAddsOnlyNewPaths() {
  Search(P("sub"));
  QCOMPARE(List()->topLevelItemCount(), 3);
  List()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  Search(P("sub"));  // the same folder again: nothing new
  QCOMPARE(Captions(), (QStringList{"alpha.doc", "bravo.doc", "charlie.doc"}));
  QCOMPARE(List()->topLevelItem(0)->checkState(0), Qt::Unchecked);
  Search(tree.path());  // the parent: only its new paths are added, checked
  QCOMPARE(List()->topLevelItemCount(), 7);
  QCOMPARE(Paths().count(P("sub/alpha.doc")), 1);
  QCOMPARE(Summary(), QString("Summary: 6 of 7 total files selected"));
}

void SelectSourceTest::withoutAppendASearchStartsAFreshList() {
  Search(tree.path());
  Find<QAbstractButton>("checkboxAppend")->setChecked(false);
  Search(P("sub/deeper"));
  QCOMPARE(Paths(), QStringList{P("sub/deeper/bravo.doc")});
  QCOMPARE(Summary(), QString("Summary: 1 of 1 total files selected"));
}

void SelectSourceTest::invalidFolderShowsTheMessageAndChangesNothing_data() {
  QTest::addColumn<QString>("folder");
  QTest::newRow("missing") << "/no/such/folder";
  QTest::newRow("a file") << "notes.txt";
  QTest::newRow("leading blank") << " ";
}

void SelectSourceTest::invalidFolderShowsTheMessageAndChangesNothing() {
  QFETCH(QString, folder);
  const QString typed = folder == " " ? " " + tree.path() : folder == "notes.txt" ? P(folder) : folder;
  Find<QAbstractButton>("checkboxAppend")->setChecked(false);
  Search(P("sub"));
  search::TmFileScan* scan = form().Scan();
  List()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);  // summary follows
  const QString summary = Summary();
  Search(typed);
  QCOMPARE(seams->boxes.size(), 1);
  QCOMPARE(seams->boxes[0].text, QString("The search path you chose is invalid."));
  QCOMPARE(seams->boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(List()->topLevelItemCount(), 3);
  QCOMPARE(Summary(), summary);
  QCOMPARE(form().Scan(), scan);
}

void SelectSourceTest::blankFolderDoesNothing() {
  for (const QString& blank : {QString(), QString("   "), QString(" \t\x01 ")}) {
    Search(blank);
  }
  QVERIFY(seams->boxes.isEmpty());
  QCOMPARE(form().Scan(), nullptr);
  QCOMPARE(Summary(), QString("---"));
}

// Enter in Source Folder, Filter or Exclude searches as "Search" does; not in Password,
// where Enter only ends the typing.
void SelectSourceTest::enterInTheSearchBoxesSearches() {
  Find<QLineEdit>("editSourcePath")->setText(P("sub"));
  for (const char* box : {"editSourcePath", "editFilter", "editExclude", "editPassword"}) {
    List()->clear();
    auto* edit = Find<QLineEdit>(box);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    const int expected = QByteArray(box) == "editPassword" ? 0 : 3;
    QVERIFY2(List()->topLevelItemCount() == expected, box);
  }
  QVERIFY(seams->boxes.isEmpty());
}

void SelectSourceTest::cancelAddsNoRow() {
  Search(P("sub"));
  QVERIFY(List()->topLevelItemCount() > 0);
  QVERIFY(Summary() != QString("Summary: 0 of 0 total files selected"));
  for (int i = 0; i < 40; ++i) Touch(QString("many/f%1.doc").arg(i));
  Find<QAbstractButton>("checkboxAppend")->setChecked(false);
  auto* cancel = windows.frmWaitDlg->findChild<QToolButton*>("AdvGlowButton4");
  connect(windows.frmWaitDlg, &ui::TfrmWaitDlg::FoundCountShown, this, [&](int count) {
    if (count == 2) QMetaObject::invokeMethod(cancel, "click", Qt::QueuedConnection);
  });
  Search(P("many"));
  QCOMPARE(List()->topLevelItemCount(), 0);  // removed by the search, none added
  // The line under the list counts what is left, not the rows the search removed.
  QCOMPARE(Summary(), QString("Summary: 0 of 0 total files selected"));
  QCOMPARE(form().Scan(), nullptr);
  QVERIFY(!windows.frmWaitDlg->isVisible());
  QVERIFY(Find<ui::OfficePager>("AdvOfficePager1")->isEnabled());
  QTest::qWait(100);  // nothing of the stopped walk arrives later
  QCOMPARE(List()->topLevelItemCount(), 0);
  QCOMPARE(Find<QLabel>("labelFoundFiles")->text(), QString("2 files found..."));
}

void SelectSourceTest::subfolderOptionAndFilterPatterns() {
  Find<QAbstractButton>("checkboxSubFolder")->setChecked(false);
  Search(tree.path());
  QCOMPARE(Captions(), (QStringList{"alpha.doc", "delta.doc", "folder.doc", "Zulu.doc"}));
  // "*.doc" finds longer extensions that begin with "doc", but not ".dot"; ";" separates
  // patterns.
  Touch("report.docx");
  Touch("form.dot");
  Find<QAbstractButton>("checkboxAppend")->setChecked(false);
  Search(tree.path());
  QCOMPARE(Captions(),
           (QStringList{"alpha.doc", "delta.doc", "folder.doc", "report.docx", "Zulu.doc"}));
  Find<QAbstractButton>("checkboxSubFolder")->setChecked(true);
  Find<QLineEdit>("editFilter")->setText("*.dot; *.TXT");
  Search(tree.path());
  QCOMPARE(Captions(), (QStringList{"form.dot", "inside.txt", "notes.txt"}));
}

void SelectSourceTest::excludeKeepsOutMatchingNames() {
  QCOMPARE(Find<QLabel>("labelExclude")->text(), QString("Exclude: "));
  // The program's own backups are left out from the start: "old_" before a document's
  // name, also for the earlier generations a run keeps.
  QCOMPARE(Find<QLineEdit>("editExclude")->text(), QString("old_*"));
  for (const char* backup : {"old_alpha.doc", "sub/old_2_charlie.doc", "OLD_Zulu.doc"}) Touch(backup);
  Touch("older.doc");
  Search(tree.path());
  QCOMPARE(Captions().size(), 8);
  QVERIFY2(!Captions().join(' ').contains("old_", Qt::CaseInsensitive), qPrintable(Captions().join(' ')));
  QVERIFY(Captions().contains("older.doc"));

  Find<QAbstractButton>("checkboxAppend")->setChecked(false);
  Find<QLineEdit>("editExclude")->setText("a* ; z*; old*");
  Search(tree.path());
  QCOMPARE(Captions(), (QStringList{"bravo.doc", "charlie.doc", "delta.doc", "folder.doc"}));
  // A cleared box keeps nothing out.
  Find<QLineEdit>("editExclude")->clear();
  Search(tree.path());
  QCOMPARE(Captions().size(), 11);
}

void SelectSourceTest::waitDialogPaintsTheLastCountOfABurst() {
  auto* label = Find<QLabel>("labelFoundFiles");
  windows.frmWaitDlg->show();
  windows.frmWaitDlg->ShowFoundCount(1);
  windows.frmWaitDlg->ShowFoundCount(2);  // too soon after the first to be painted at once
  QCOMPARE(label->text(), QString("2 files found..."));
  QVERIFY(!label->updatesEnabled());
  // No further count comes: it is painted shortly all the same.
  QTRY_VERIFY_WITH_TIMEOUT(label->updatesEnabled(), 2000);
  windows.frmWaitDlg->ShowFoundCount(3);
  windows.frmWaitDlg->ShowFoundCount(4);
  windows.frmWaitDlg->Finish();
  QVERIFY(label->updatesEnabled());
  QCOMPARE(label->text(), QString("4 files found..."));
  windows.frmWaitDlg->hide();
}

void SelectSourceTest::checkAllUnCheckAllAndSummary() {
  Search(tree.path());
  QTest::mouseClick(Find<QToolButton>("buttonUnCheckAll"), Qt::LeftButton);
  QCOMPARE(Summary(), QString("Summary: 0 of 7 total files selected"));
  QVERIFY(List()->hasFocus() || QApplication::focusWidget() == List());
  // A check mark set by hand counts; selecting rows does not.
  List()->topLevelItem(2)->setCheckState(0, Qt::Checked);
  QCOMPARE(Summary(), QString("Summary: 1 of 7 total files selected"));
  ClickRow(List(), 4);
  QCOMPARE(Summary(), QString("Summary: 1 of 7 total files selected"));
  QTest::mouseClick(Find<QToolButton>("buttonCheckAll"), Qt::LeftButton);
  QCOMPARE(Summary(), QString("Summary: 7 of 7 total files selected"));
}

void SelectSourceTest::clearAsksFirst() {
  Search(tree.path());
  {
    const QSignalBlocker quiet(List());
    List()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  }
  seams->answers = {QMessageBox::No};
  QTest::mouseClick(Find<QToolButton>("buttonClear"), Qt::LeftButton);
  QCOMPARE(List()->topLevelItemCount(), 7);
  QCOMPARE(Summary(), QString("Summary: 6 of 7 total files selected"));  // recomputed anyway
  const ui::BoxRequest& box = seams->boxes.first();
  QCOMPARE(box.caption, QString("Confirm"));
  QCOMPARE(box.text, QString("Are you sure to clear file list?"));
  QCOMPARE(box.icon, QMessageBox::Question);
  QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
  QCOMPARE(box.defaultButton, QMessageBox::Yes);
  QCOMPARE(box.escapeButton, QMessageBox::No);

  seams->answers = {QMessageBox::Yes};
  QTest::mouseClick(Find<QToolButton>("buttonClear"), Qt::LeftButton);
  QCOMPARE(List()->topLevelItemCount(), 0);
  QCOMPARE(Summary(), QString("Summary: 0 of 0 total files selected"));
  // The cleared paths are listed again by the next search.
  Search(tree.path());
  QCOMPARE(List()->topLevelItemCount(), 7);
}

void SelectSourceTest::openOpensTheFirstSelectedRow() {
  auto* open = Find<QToolButton>("buttonOpen");
  QTest::mouseClick(open, Qt::LeftButton);  // disabled: nothing happens
  QVERIFY(seams->opened.isEmpty());
  Search(tree.path());
  QVERIFY(!open->isEnabled());  // only a click into the list updates it
  ClickRow(List(), 3);
  QVERIFY(open->isEnabled());
  ClickRow(List(), 1, Qt::ControlModifier);
  QTest::mouseClick(open, Qt::LeftButton);
  QCOMPARE(seams->opened, QList<QUrl>{QUrl::fromLocalFile(P("sub/alpha.doc"))});
  List()->clearSelection();
  QTest::mouseClick(open, Qt::LeftButton);
  QCOMPARE(seams->opened.size(), 1);
  QCOMPARE(QApplication::focusWidget(), List());
  // A click on the empty part of the list with nothing selected disables it again.
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, QPoint(5, List()->viewport()->height() - 3));
  QVERIFY(!open->isEnabled());
}

void SelectSourceTest::restingPointerSelectsTheRowUnder() {
  Search(tree.path());
  QCOMPARE(List()->viewport()->cursor().shape(), Qt::PointingHandCursor);
  QVERIFY(List()->selectedItems().isEmpty());
  QTest::mouseMove(List()->viewport(), List()->visualItemRect(List()->topLevelItem(2)).center());
  QTRY_COMPARE(List()->selectedItems(), QList<QTreeWidgetItem*>{List()->topLevelItem(2)});
}

void SelectSourceTest::contextMenuOpensAndRemovesSelectedRows() {
  auto* menu = Find<QMenu>("AdvPopupMenu2");
  QCOMPARE(menu->actions().size(), 5);  // and, after a separator, the folder and the backup
  QCOMPARE(menu->actions()[0]->objectName(), QString("OpenFile1"));
  QCOMPARE(menu->actions()[0]->text(), QString("Open File"));
  QCOMPARE(menu->actions()[1]->objectName(), QString("Cancel1"));
  QCOMPARE(menu->actions()[1]->text(), QString("Cancel"));
  QCOMPARE(List()->contextMenuPolicy(), Qt::CustomContextMenu);

  Search(tree.path());
  List()->clearSelection();
  menu->actions()[1]->trigger();  // nothing selected: nothing removed
  QCOMPARE(List()->topLevelItemCount(), 7);

  List()->topLevelItem(4)->setCheckState(0, Qt::Unchecked);
  List()->topLevelItem(2)->setSelected(true);
  List()->topLevelItem(4)->setSelected(true);
  QVERIFY(!Find<QToolButton>("buttonOpen")->isEnabled());
  menu->actions()[0]->trigger();  // works while "Open" is disabled
  QCOMPARE(seams->opened, QList<QUrl>{QUrl::fromLocalFile(P("sub/deeper/bravo.doc"))});

  menu->actions()[1]->trigger();
  QCOMPARE(Captions(), (QStringList{"alpha.doc", "alpha.doc", "charlie.doc", "folder.doc", "Zulu.doc"}));
  QCOMPARE(Summary(), QString("Summary: 5 of 5 total files selected"));
  QVERIFY(List()->updatesEnabled());
  // Removed rows come back with the next search.
  Search(tree.path());
  QCOMPARE(List()->topLevelItemCount(), 7);

  // The menu opens on a right click in the list.
  QTimer::singleShot(0, [menu] {
    QTRY_VERIFY(menu->isVisible());
    menu->close();
  });
  emit List()->customContextMenuRequested(QPoint(10, 10));
  QTRY_VERIFY(!menu->isVisible());
}

// A double click or Enter on a row opens its document; the context menu opens the first
// selected row's folder, and its newest backup where it has one.
void SelectSourceTest::rowsOpenTheirDocumentFolderAndBackup() {
  Search(tree.path());
  const QModelIndex zulu = List()->model()->index(6, 1);
  DoubleClick(List()->viewport(), List()->visualRect(zulu).center());
  QCOMPARE(seams->opened, QList<QUrl>{QUrl::fromLocalFile(P("Zulu.doc"))});
  List()->setCurrentItem(List()->topLevelItem(3));
  QTest::keyClick(List(), Qt::Key_Return);
  QCOMPARE(seams->opened.last(), QUrl::fromLocalFile(P("sub/charlie.doc")));

  auto* menu = Find<QMenu>("AdvPopupMenu2");
  QCOMPARE(menu->actions()[2]->isSeparator(), true);
  auto* folder = menu->findChild<QAction*>("OpenFolder1");
  auto* backup = menu->findChild<QAction*>("OpenBackup1");
  QCOMPARE(folder->text(), QString("Open containing folder"));
  QCOMPARE(backup->text(), QString("Open backup"));
  const auto openMenu = [&] {
    emit List()->customContextMenuRequested(QPoint(10, 10));
    QTRY_VERIFY(menu->isVisible());
    menu->close();
  };
  // The backups a run keeps: the newest generation is opened.
  Touch("sub/old_charlie.doc");
  Touch("sub/old_2_charlie.doc");
  seams->opened.clear();
  for (const auto& [row, document, newest] :
       {std::tuple{3, QString("sub/charlie.doc"), QString("sub/old_2_charlie.doc")},
        std::tuple{6, QString("Zulu.doc"), QString()}}) {
    List()->clearSelection();
    List()->topLevelItem(row)->setSelected(true);
    openMenu();
    QVERIFY(folder->isEnabled());
    QCOMPARE(backup->isVisible(), !newest.isEmpty());
    folder->trigger();
    QCOMPARE(seams->opened.last(), QUrl::fromLocalFile(QFileInfo(P(document)).absolutePath()));
    if (!newest.isEmpty()) {
      backup->trigger();
      QCOMPARE(seams->opened.last(), QUrl::fromLocalFile(P(newest)));
    }
  }
  List()->clearSelection();
  openMenu();
  QVERIFY(!folder->isEnabled());
  QVERIFY(!backup->isVisible());
  QVERIFY(seams->boxes.isEmpty());
}

void SelectSourceTest::browseSearchesTheChosenFolderAndAgainWhenCancelled() {
  auto* browse = Find<QToolButton>("buttonBrowse");
  seams->folderAnswers = {P("sub")};
  QTest::mouseClick(browse, Qt::LeftButton);
  QCOMPARE(seams->folderRequests.size(), 1);
  QCOMPARE(seams->folderRequests[0].caption, QString("Select Folder"));
  QCOMPARE(seams->folderRequests[0].prompt, QString("Choose source folder"));
  QCOMPARE(seams->folderRequests[0].startFolder, QDir::currentPath());
  QCOMPARE(Find<QLineEdit>("editSourcePath")->text(), P("sub"));
  QCOMPARE(List()->topLevelItemCount(), 3);

  Touch("sub/echo.doc");
  QTest::mouseClick(browse, Qt::LeftButton);  // cancelled: the folder typed is searched again
  QCOMPARE(seams->folderRequests[1].startFolder, P("sub"));
  QCOMPARE(List()->topLevelItemCount(), 4);

  Find<QLineEdit>("editSourcePath")->clear();
  QTest::mouseClick(browse, Qt::LeftButton);  // cancelled with nothing typed: nothing
  QVERIFY(seams->boxes.isEmpty());
  QCOMPARE(List()->topLevelItemCount(), 4);
}

}  // namespace plenwick::testing

namespace plenwick::testing {

// Drags local entries from outside onto `target` and drops them; true when accepted.
bool SelectSourceTest::Drop(QWidget* target, const QStringList& relatives) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& relative : relatives) urls.append(QUrl::fromLocalFile(P(relative)));
  data.setUrls(urls);
  const QPoint at = target->mapTo(&form(), target->rect().center());
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(&form(), &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(&form(), &move);
  if (!move.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(&form(), &drop);
  return drop.isAccepted();
}

void SelectSourceTest::droppedFolderFillsTheSourceAndDroppedDocumentsJoinTheList() {
  QVERIFY(Drop(Find<QWidget>("PanelSummary"), {"sub"}));
  QCOMPARE(Find<QLineEdit>("editSourcePath")->text(), QDir::toNativeSeparators(P("sub")));
  QCOMPARE(List()->topLevelItemCount(), 0);

  Search(tree.path());
  QCOMPARE(List()->topLevelItemCount(), 7);
  // Documents go onto the list; one already listed is not listed twice.
  QVERIFY(Drop(List()->viewport(), {"notes.txt", "alpha.doc", "notes.txt"}));
  QCOMPARE(List()->topLevelItemCount(), 8);
  QVERIFY(Paths().contains(P("notes.txt")));
  QCOMPARE(Summary(), QString("Summary: 8 of 8 total files selected"));
  // Documents dropped beside the list are not taken.
  QVERIFY(!Drop(Find<QWidget>("PanelSummary"), {"folder.doc/inside.txt"}));
  QCOMPARE(List()->topLevelItemCount(), 8);
}

}  // namespace plenwick::testing
