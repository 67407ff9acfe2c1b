#pragma once

#include <QObject>
#include <QTemporaryDir>

#include <memory>

#include "recording_word.h"
#include "run_pages_fixture.h"

namespace plenwick::testing {

// "2.Word Tasks", "3.Process" and "4. Log" in the real window, with the recording word
// processor serving "Word.Application".
class RunPagesTest : public QObject, public RunPagesFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void pagesStartInTheirDesignState();
  void addingEachKindShowsItsSheet_data();
  void addingEachKindShowsItsSheet();
  void startFollowsTheTaskList();
  void listWithNothingSelectedShowsItsPage();
  void startSaysWhyItRunsNothing_data();
  void startSaysWhyItRunsNothing();
  void runFromSearchToReport();
  void passwordStartAsksFirstAndNoRunsNothing();
  void runShowsWhateverPageStandsAtPosition5();
  void runWithoutAWordProcessorShowsTheErrorBox();
  void aChosenEngineThatCannotStartTouchesNothing();
  void editorErrorGoesToTheStandardErrorBox();
  void reportIsSavedThroughTheSaveDialog();
  void changesTableOpensItsDocumentsFoldersAndBackups();
  void taskListSavedHereRunsOnTheCommandLine();
  void taskListWrittenForTheCommandLineOpensHere();
  void taskListAtFaultLeavesTheListAsItWas();
  void stopEndsTheRunAfterTheCurrentDocument();
  void closeDuringARunAsksToStopAndClose();
  // The run history (run_history_test.cpp).
  void closeDuringARunKeepsShowingProgressAndKeepsTheReport();
  void earlierRunIsOpenedAndUndonePuttingBackWhatItSaved();
  void runsKeptInTheHistoryAreASettingRemembered();

 private:
  // The window's run history folder; emptied by init.
  QString HistoryFolder();

  std::unique_ptr<RecordingWord> word;
  QTemporaryDir tree;
};

}  // namespace plenwick::testing
