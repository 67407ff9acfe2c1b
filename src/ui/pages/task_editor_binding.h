#pragma once
// The task editors as data: which control shows which field of the selected task, on
// which sheet, by which rule; and the rules for showing a field and storing an edit.
// No widgets here: the page only moves texts and check states.

#include <string>
#include <string_view>
#include <vector>

#include "engine/task.h"

namespace plenwick::ui {

enum class ValueRule {
  Decimal,    // the text as a decimal number, stored as a single
  WholeSize,  // the selector's whole size, stored as a single
  Text,       // the text unchanged
  Check,      // checked is true
};

struct EditorBinding {
  const char* control;  // design name of the control
  const char* sheet;    // the editor sheet holding it
  ValueRule rule;
  float engine::TActionTask::*single = nullptr;      // Decimal, WholeSize
  std::string engine::TActionTask::*text = nullptr;  // Text
  bool engine::TActionTask::*flag = nullptr;         // Check
};

// Every editor control, sheet by sheet.
const std::vector<EditorBinding>& EditorBindings();
// The binding of `control`; null for a name that is no editor.
const EditorBinding* FindBinding(std::string_view control);

// The editor sheet of a kind ("AdvTabSheet1" ... "AdvTabSheet9"; "AdvTabSheet4" is the
// blank one and belongs to no kind).
const char* SheetFor(engine::TaskKind kind);

// What a text control shows for its field: decimals to 15 significant digits with
// `decimalSeparator`, whole sizes rounded half to even, texts as they are.
std::string ShownText(const engine::TActionTask& task, const EditorBinding& binding,
                      char decimalSeparator);
bool ShownCheck(const engine::TActionTask& task, const EditorBinding& binding);

// An edit of a text control: nothing without a selected task or with an empty text;
// otherwise the value by the control's rule. A decimal that is no number raises
// util::ConversionError and leaves the field alone; a whole size that is no number
// selects no size and stores nothing. Returns whether the field was written.
bool StoreEditorText(engine::TActionTask* selected, const EditorBinding& binding,
                     const std::string& text, char decimalSeparator);
// A change of a check box: its state, when a task is selected.
bool StoreEditorCheck(engine::TActionTask* selected, const EditorBinding& binding, bool checked);

// The whole size a size selector's text selects, if any.
bool SelectedWholeSize(const std::string& text, char decimalSeparator, int* size);

}  // namespace plenwick::ui
