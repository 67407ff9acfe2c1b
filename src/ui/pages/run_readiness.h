#pragma once
// What keeps Start and Preview from running at all, said to the user instead of a run
// that would do nothing or do harm: no checked document, or a "Find/Replace Text" task
// with nothing to find (an empty find text matches nowhere useful, and the list import
// refuses it too).

#include <QString>

#include "ui/pages/run_sources.h"

namespace plenwick::ui {

// The message to show, or an empty text when the run may go.
QString RunRefusal(const DocumentRows& documents, const TaskSource& tasks);

}  // namespace plenwick::ui
