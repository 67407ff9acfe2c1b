#include "ui/pages/task_editor_binding.h"

#include "util/number_text.h"

namespace plenwick::ui {

using engine::TActionTask;

namespace {

EditorBinding Single(const char* control, const char* sheet, ValueRule rule,
                     float TActionTask::*field) {
  return {control, sheet, rule, field, nullptr, nullptr};
}
EditorBinding Text(const char* control, const char* sheet, std::string TActionTask::*field) {
  return {control, sheet, ValueRule::Text, nullptr, field, nullptr};
}
EditorBinding Check(const char* control, const char* sheet, bool TActionTask::*field) {
  return {control, sheet, ValueRule::Check, nullptr, nullptr, field};
}

}  // namespace

const std::vector<EditorBinding>& EditorBindings() {
  static const std::vector<EditorBinding> bindings = {
      Single("editSize2", "AdvTabSheet1", ValueRule::Decimal, &TActionTask::Size),
      Single("editFindSize", "AdvTabSheet2", ValueRule::Decimal, &TActionTask::Size),
      Single("editFindSizeReplace", "AdvTabSheet2", ValueRule::Decimal, &TActionTask::NewSize),
      Text("editFontName1", "AdvTabSheet3", &TActionTask::FontName),
      Single("editFontSize1", "AdvTabSheet3", ValueRule::Decimal, &TActionTask::Size),
      Check("checkBold1", "AdvTabSheet3", &TActionTask::Bold),
      Check("checkItalic1", "AdvTabSheet3", &TActionTask::Italic),
      Check("checkUnder1", "AdvTabSheet3", &TActionTask::Underline),
      Text("editFontName2", "AdvTabSheet3", &TActionTask::NewFontName),
      Single("editFontSize2", "AdvTabSheet3", ValueRule::Decimal, &TActionTask::NewSize),
      Check("checkBold2", "AdvTabSheet3", &TActionTask::NewBold),
      Check("checkItalic2", "AdvTabSheet3", &TActionTask::NewItalic),
      Check("checkUnder2", "AdvTabSheet3", &TActionTask::NewUnderline),
      Check("checkIncludeEndFoot", "AdvTabSheet5", &TActionTask::IncludeNotes),
      Check("checkIncludeSpaces", "AdvTabSheet6", &TActionTask::IncludeSpaces),
      Text("editToFindText", "AdvTabSheet8", &TActionTask::FindText),
      Text("editReplaceWithText", "AdvTabSheet8", &TActionTask::ReplaceText),
      Check("checkMatchCase1", "AdvTabSheet8", &TActionTask::MatchCase),
      Check("checkWholeWords1", "AdvTabSheet8", &TActionTask::WholeWords),
      Check("checkEverywhere1", "AdvTabSheet8", &TActionTask::Everywhere),
      Check("checkWildcards1", "AdvTabSheet8", &TActionTask::MatchWildcards),
      Text("FontSelector2", "AdvTabSheet9", &TActionTask::TextFontName),
      Single("FontSizeSelector2", "AdvTabSheet9", ValueRule::WholeSize, &TActionTask::TextSize),
      Check("CheckBoxBold2", "AdvTabSheet9", &TActionTask::TextBold),
      Check("CheckBoxItalic2", "AdvTabSheet9", &TActionTask::TextItalic),
      Check("CheckBoxunderline2", "AdvTabSheet9", &TActionTask::TextUnderline),
      Text("editToFind2", "AdvTabSheet9", &TActionTask::TextFind),
      Text("FontSelector3", "AdvTabSheet9", &TActionTask::NewTextFontName),
      Single("FontSizeSelector3", "AdvTabSheet9", ValueRule::WholeSize,
             &TActionTask::NewTextSize),
      Check("CheckBoxBold3", "AdvTabSheet9", &TActionTask::NewTextBold),
      Check("CheckBoxItalic3", "AdvTabSheet9", &TActionTask::NewTextItalic),
      Check("CheckBoxunderline3", "AdvTabSheet9", &TActionTask::NewTextUnderline),
      Text("editReplaceWith2", "AdvTabSheet9", &TActionTask::TextReplace),
      Check("checkMatchCase2", "AdvTabSheet9", &TActionTask::MatchCase),
      Check("checkWholeWords2", "AdvTabSheet9", &TActionTask::WholeWords),
      Check("checkEverywhere2", "AdvTabSheet9", &TActionTask::Everywhere),
      Check("checkWildcards2", "AdvTabSheet9", &TActionTask::MatchWildcards),
  };
  return bindings;
}

const EditorBinding* FindBinding(std::string_view control) {
  for (const auto& binding : EditorBindings()) {
    if (control == binding.control) return &binding;
  }
  return nullptr;
}

const char* SheetFor(engine::TaskKind kind) {
  static const char* const kSheets[engine::kTaskKindCount] = {
      "AdvTabSheet1", "AdvTabSheet2", "AdvTabSheet3", "AdvTabSheet5",
      "AdvTabSheet6", "AdvTabSheet7", "AdvTabSheet8", "AdvTabSheet9",
  };
  return kind < engine::kTaskKindCount ? kSheets[kind] : "AdvTabSheet4";
}

std::string ShownText(const TActionTask& task, const EditorBinding& binding,
                      char decimalSeparator) {
  switch (binding.rule) {
    case ValueRule::Decimal:
      return util::FloatToText(task.*binding.single, decimalSeparator);
    case ValueRule::WholeSize:
      return std::to_string(util::RoundHalfEven(task.*binding.single));
    case ValueRule::Text:
      return task.*binding.text;
    case ValueRule::Check:
      break;
  }
  return {};
}

bool ShownCheck(const TActionTask& task, const EditorBinding& binding) {
  return binding.rule == ValueRule::Check && task.*binding.flag;
}

bool SelectedWholeSize(const std::string& text, char decimalSeparator, int* size) {
  const auto value = util::TryTextToSingle(text, decimalSeparator);
  if (!value) return false;
  *size = util::RoundHalfEven(*value);
  return true;
}

bool StoreEditorText(TActionTask* selected, const EditorBinding& binding,
                     const std::string& text, char decimalSeparator) {
  if (selected == nullptr || text.empty()) return false;
  switch (binding.rule) {
    case ValueRule::Decimal:
      selected->*binding.single = util::TextToSingle(text, decimalSeparator);
      return true;
    case ValueRule::WholeSize: {
      int size = 0;
      if (!SelectedWholeSize(text, decimalSeparator, &size)) return false;
      selected->*binding.single = static_cast<float>(size);
      return true;
    }
    case ValueRule::Text:
      selected->*binding.text = text;
      return true;
    case ValueRule::Check:
      break;
  }
  return false;
}

bool StoreEditorCheck(TActionTask* selected, const EditorBinding& binding, bool checked) {
  if (selected == nullptr || binding.rule != ValueRule::Check) return false;
  selected->*binding.flag = checked;
  return true;
}

}  // namespace plenwick::ui
