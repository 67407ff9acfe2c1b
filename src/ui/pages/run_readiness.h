#pragma once
// What keeps Start and Preview from running at all, said to the user instead of a run
// that would do nothing useful: a "Find/Replace Text" task with nothing to find (an empty
// find text matches nowhere useful, and the list import refuses it too). A run with no
// checked document is not refused: it goes to its end with a report of 0 documents.

#include <QString>

#include "ui/pages/run_sources.h"

namespace plenwick::ui {

// The message to show, or an empty text when the run may go.
QString RunRefusal(const DocumentRows& documents, const TaskSource& tasks);

}  // namespace plenwick::ui
