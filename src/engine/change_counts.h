#pragma once
// What each task changed in each document of a run, and whether the run put a password
// on a document that had none. Kept beside the report lines, one record per document.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/task.h"

namespace plenwick::engine {

// How many places one task changed in one document.
struct ChangeCount {
  enum class State : uint8_t {
    NotTaken,  // the task does not change text or formatting, or it did not run
    NotKnown,  // it ran, but the word processor gives no count
    Counted,
  };
  State state = State::NotTaken;
  int64_t count = 0;

  static ChangeCount Counted(int64_t n) { return {State::Counted, n}; }
  static ChangeCount NotKnown() { return {State::NotKnown, 0}; }
  bool counted() const { return state == State::Counted; }
};

// Whether a document needed a password to open before the run touched it.
enum class Protection : uint8_t { NotAsked, Unprotected, Protected };

struct DocumentChanges {
  std::vector<ChangeCount> tasks;  // one per task of the list, in list order
  Protection before = Protection::NotAsked;
  // The run gave the document a password it did not have; in a preview, a real run would.
  bool newlyProtected = false;
};

// Kinds whose count says how many places changed: every kind but the two counts.
bool ChangesDocuments(TaskKind kind);
// The replace-all kinds, whose count is the number of matches replaced.
bool IsReplaceKind(TaskKind kind);

// Per task, the sum over the documents; NotKnown when any document's count is not known,
// so that a total is never less than what really changed. NotTaken when no document
// counted it.
std::vector<ChangeCount> ChangeTotals(const std::vector<DocumentChanges>& documents,
                                      size_t taskCount);

// A replace task that ran and was counted in at least one document and changed nothing
// in any: usually a typo in what it looks for.
bool ChangedNothing(TaskKind kind, const ChangeCount& total);

// "1234", or `notKnown` / `notTaken` for the other states.
std::string ChangeText(const ChangeCount& change, const std::string& notKnown,
                       const std::string& notTaken);
// The same for a document that failed: a count reads "1234 (not saved)", which no
// spreadsheet adds to a column's sum.
std::string FailedChangeText(const ChangeCount& change, const std::string& notKnown,
                             const std::string& notTaken);

}  // namespace plenwick::engine
