#pragma once

#include <QObject>
#include <QTemporaryDir>

#include "run_pages_fixture.h"

namespace plenwick::testing {

// The whole flow in the real window against the built-in engine, over copies of real
// documents: search, replace text, word count, letter count, Start, the report, and
// the documents as saved on disk.
class BuiltInEngineRunTest : public QObject, public RunPagesFixture {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void runOverRealDocumentsChangesThemAndCountsThem();
  void previewChangesNoFileAndShowsWhatEachTaskWouldChange();
  void saveAsCsvWritesOneRowPerDocument();
  void aLongRunShowsItsProgressAndStopsCleanly();
  void aSecondSearchLeavesTheBackupsOut();
  void aPasswordIsConfirmedWithTheCountItProtects();

 private:
  QTemporaryDir tree;
};

}  // namespace plenwick::testing
