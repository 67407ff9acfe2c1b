#include "engine/task.h"

namespace plenwick::engine {

namespace {

const char* const kKindNames[kTaskKindCount] = {
    "tkSetFontSize", "tkReplaceFontSize",    "tkReplaceFont", "tkWordCount",
    "tkLetterCount", "tkRemoveHighlighting", "tkReplaceText", "tkReplaceTextAndFont",
};

}  // namespace

TaskCreation CreateTask(TaskKind kind) {
  auto task = std::make_unique<TActionTask>();
  task->Kind = kind;
  std::string caption;
  switch (kind) {
    case tkSetFontSize:
      task->Title = "set font size";
      caption = "Set font size";
      task->Size = 13.0f;
      break;
    case tkReplaceFontSize:
      task->Title = caption = "Find Size";
      task->Size = 8.0f;
      task->NewSize = 10.0f;
      break;
    case tkReplaceFont:
      task->Title = caption = "Find Font";
      task->Size = 10.0f;
      task->NewSize = 8.0f;
      task->FontName = "Arial";
      task->NewFontName = "Arial";
      break;
    case tkWordCount: task->Title = caption = "Word Count"; break;
    case tkLetterCount: task->Title = caption = "Letter Count"; break;
    case tkRemoveHighlighting: task->Title = caption = "Remove highlighting"; break;
    case tkReplaceText: task->Title = caption = "Find/Replace Text"; break;
    case tkReplaceTextAndFont: task->Title = caption = "Find/Replace Text and Font"; break;
  }
  return {std::move(task), caption};
}

const char* TaskKindName(TaskKind kind) {
  return kind < kTaskKindCount ? kKindNames[kind] : "unknown";
}

std::optional<TaskKind> TaskKindFromName(std::string_view name) {
  for (int i = 0; i < kTaskKindCount; ++i) {
    if (name == kKindNames[i]) return static_cast<TaskKind>(i);
  }
  return std::nullopt;
}

}  // namespace plenwick::engine
