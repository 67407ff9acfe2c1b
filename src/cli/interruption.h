#pragma once
// Ctrl-C (SIGINT) and SIGTERM during a run: the document being processed is finished
// (saved whole or left as it was), the documents after it are skipped, and the report of
// what was done so far is printed with a line saying the run was interrupted. A second
// signal ends the program at once.

#include <string>

namespace plenwick::cli {

// Installs the handlers. Also ignores SIGXFSZ: a file-size limit then fails the save that
// meets it (the document is left as it was) instead of killing the program mid-run.
void CatchInterruptions();

// True once an interruption was asked for.
bool InterruptRequested();
// The signal that asked for it (0 when none): the program exits with 128 + it.
int InterruptSignal();

// "Run interrupted after 3 of 10 documents."
std::string InterruptedLine(int done, int total);

}  // namespace plenwick::cli
