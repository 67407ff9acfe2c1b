#pragma once
// What the document pass checks before it changes a document, alike in a run and in a
// preview, so that a preview fails a document with the message the run would give: a
// document open in Word elsewhere, and one the save could not replace where it stands.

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

// Raises std::runtime_error when the save could not replace the document: its folder
// cannot be written, or (on Windows) the document has the read-only attribute. On other
// systems a read-only document in a writable folder is replaced and stays read-only.
void RefuseIfNotWritable(const std::string& path);

}  // namespace plenwick::engine
