#pragma once
// The box that asks, once for a whole replacement list, which find options its tasks get.

#include "engine/replace_list.h"

class QWidget;

namespace plenwick::ui {

// Shows the three options with OK and Cancel; true and the chosen options on OK.
bool AskReplaceListOptions(QWidget* parent, engine::ReplaceListOptions& options);

}  // namespace plenwick::ui
