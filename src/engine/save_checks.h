#pragma once
// What the document pass checks before it changes a document, alike in a run and in a
// preview, so that a preview fails a document with the message the run would give: a
// document open in Word elsewhere, and one that cannot be written where it stands.

#include <string>

#include "engine/change_counts.h"
#include "engine/run_request.h"

namespace plenwick::engine {

// Whether the run can change documents at all: a task that changes them, or a password
// to put on them. A run that only counts may read a document someone has open.
bool MayChangeDocuments(const RunRequest& request);

// Whether the pass saves a document whose tasks answered `changes` (before the save):
// a task changed it or did not tell, or the password newly protects it. The document at
// `path` is of a kind that keeps a password unless `canHoldPassword` is false.
bool WouldBeSaved(const DocumentChanges& changes, const std::string& password,
                  bool canHoldPassword);

// Raises std::runtime_error naming the user when Word's owner file stands beside the
// document: someone has it open, and it is left as it is.
void RefuseIfOpenInWord(const std::string& path);

// Raises std::runtime_error when the document's folder cannot be written or the document
// is read-only (on Windows only the read-only attribute is seen).
void RefuseIfNotWritable(const std::string& path);

}  // namespace plenwick::engine
