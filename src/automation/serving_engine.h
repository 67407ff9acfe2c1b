#pragma once
// Which engine served the documents of the current thread's last Open: a provider that
// hands documents on to other engines (the routing application) notes the one it chose,
// so that a run can tell the user ("built-in engine", "LibreOffice"). Thread-local: each
// worker of a run drives its own application object from its own thread.

#include <string>

namespace plenwick::automation {

void NoteServingEngine(const std::string& name);
// The last noted name; empty when none was noted since ClearServingEngine.
const std::string& ServingEngine();
void ClearServingEngine();

}  // namespace plenwick::automation
