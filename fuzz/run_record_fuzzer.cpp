// A run record's run.json and undo.json are files on disk that anything may have changed:
// any bytes must give a record or a HistoryError, never a crash, and a record read must
// write out as one that reads back the same.

#include <string>

#include "fuzz_support.h"
#include "history/history_error.h"
#include "history/run_manifest.h"

using namespace plenwick::history;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(plenwick::fuzz::AsText(data, size));
  try {
    const RunManifest manifest = ParseRunManifest(text);
    const RunManifest back = ParseRunManifest(ManifestJson(manifest));
    PLENWICK_FUZZ_CHECK(back.saved.size() == manifest.saved.size());
    PLENWICK_FUZZ_CHECK(back.documents == manifest.documents && back.failed == manifest.failed);
    for (size_t i = 0; i < back.saved.size(); ++i) {
      PLENWICK_FUZZ_CHECK(back.saved[i].stamp == manifest.saved[i].stamp);
      PLENWICK_FUZZ_CHECK(back.saved[i].backupStamp == manifest.saved[i].backupStamp);
    }
  } catch (const HistoryError&) {
  }
  try {
    const UndoJournal journal = ParseUndoJournal(text);
    const UndoJournal back = ParseUndoJournal(UndoJournalJson(journal));
    PLENWICK_FUZZ_CHECK(back.undos.size() == journal.undos.size());
  } catch (const HistoryError&) {
  }
  return 0;
}
