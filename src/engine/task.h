#pragma once
// The queued operation the batch engine applies to every processed document. One flat
// record holds the parameters of every kind side by side; the kind says which count.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plenwick::engine {

enum TaskKind : uint8_t {
  tkSetFontSize = 0,
  tkReplaceFontSize = 1,
  tkReplaceFont = 2,
  tkWordCount = 3,
  tkLetterCount = 4,
  tkRemoveHighlighting = 5,
  tkReplaceText = 6,
  tkReplaceTextAndFont = 7,
};

constexpr int kTaskKindCount = 8;

// Fields in declared order; texts are UTF-8. Sizes are points.
class TActionTask {
 public:
  std::string Title;
  TaskKind Kind = tkSetFontSize;
  float Size = 8.0f;
  float NewSize = 8.0f;
  std::string FontName;
  std::string NewFontName;
  bool Bold = false;
  bool NewBold = false;
  bool Italic = false;
  bool NewItalic = false;
  bool Underline = false;
  bool NewUnderline = false;
  bool IncludeNotes = false;
  bool IncludeSpaces = false;
  std::string FindText;
  std::string ReplaceText;
  float TextSize = 0.0f;
  float NewTextSize = 0.0f;
  std::string TextFontName;
  std::string NewTextFontName;
  bool TextBold = false;
  bool NewTextBold = false;
  bool TextItalic = false;
  bool NewTextItalic = false;
  bool TextUnderline = false;
  bool NewTextUnderline = false;
  std::string TextFind;
  std::string TextReplace;
  // Options of the two find/replace text kinds (tkReplaceText, tkReplaceTextAndFont);
  // all off searches the main text for any substring, ignoring case.
  bool MatchCase = false;
  bool WholeWords = false;
  bool Everywhere = false;  // every story: headers, footers, notes, comments, text boxes
  // Use wildcards: the find text is in Word's wildcard language, the replacement may hold
  // \1..\9. Word then matches case exactly and ignores Whole words.
  bool MatchWildcards = false;
};

struct TaskCreation {
  std::unique_ptr<TActionTask> task;
  std::string caption;  // the text the task is listed under
};

// A new task of `kind` with that kind's creation values. The task menu of the window
// and the command line both create tasks through this one function.
TaskCreation CreateTask(TaskKind kind);

// "tkSetFontSize" ... "tkReplaceTextAndFont".
const char* TaskKindName(TaskKind kind);
std::optional<TaskKind> TaskKindFromName(std::string_view name);

}  // namespace plenwick::engine
