#pragma once

#include <QObject>
#include <QTemporaryDir>

#include "window_fixture.h"

class QTreeWidget;

namespace plenwick::testing {

class SelectSourceTest : public QObject, public WindowFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void searchListsCheckedRowsSortedByFileName();
  void waitDialogCountsWhileThePagerIsDisabled();
  void namesDifferingInCaseAreTwoRowsAndRepeatsOne();
  void headerSortsByItsColumnUntilRowsAreAdded();
  void addingInSlicesGivesTheRowsOfOneAdd();
  void appendKeepsRowsAndAddsOnlyNewPaths();
  void withoutAppendASearchStartsAFreshList();
  void invalidFolderShowsTheMessageAndChangesNothing_data();
  void invalidFolderShowsTheMessageAndChangesNothing();
  void blankFolderDoesNothing();
  void enterInTheSearchBoxesSearches();
  void cancelAddsNoRow();
  void subfolderOptionAndFilterPatterns();
  void excludeKeepsOutMatchingNames();
  void waitDialogPaintsTheLastCountOfABurst();
  void checkAllUnCheckAllAndSummary();
  void clearAsksFirst();
  void openOpensTheFirstSelectedRow();
  void restingPointerSelectsTheRowUnder();
  void contextMenuOpensAndRemovesSelectedRows();
  void rowsOpenTheirDocumentFolderAndBackup();
  void browseSearchesTheChosenFolderAndAgainWhenCancelled();
  void droppedFolderFillsTheSourceAndDroppedDocumentsJoinTheList();

 private:
  void Touch(const QString& relative);
  bool Drop(QWidget* target, const QStringList& relatives);
  void Search(const QString& folder);
  QStringList Captions();
  QStringList Paths();
  QTreeWidget* List();
  QString Summary();
  QString P(const QString& relative) const { return tree.path() + "/" + relative; }

  QTemporaryDir tree;
};

}  // namespace plenwick::testing
