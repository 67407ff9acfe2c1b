#pragma once

#include <QObject>
#include <QTemporaryDir>

#include "run_pages_fixture.h"

namespace plenwick::testing {

// The real window and the built-in engine over copies of real documents: "Keep earlier
// backups" on the Options page, Word's owner files, and change totals that leave failed
// documents apart on the log page.
class SafetyRunTest : public QObject, public RunPagesFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void keepEarlierBackupsKeepsEveryGenerationAndIsRemembered();
  void openAndReadOnlyDocumentsFailAndTheirChangesStayOutOfTheTotals();

 private:
  QTemporaryDir tree;
};

}  // namespace plenwick::testing
