// The fixed sequences of word-processor calls for each task kind. Every call reaches
// its object afresh from the application object: nothing is held between calls.

#include <limits>

#include "automation/automation_error.h"
#include "engine/batch_engine.h"

namespace plenwick::engine {

using automation::Variant;

namespace {

// Adds a count the word processor returned to a running total, as a variant sum
// converted back to a 32-bit integer.
int32_t AddCount(int32_t current, const Variant& result) {
  const int64_t sum = static_cast<int64_t>(current) + result.toInt32();
  if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max()) {
    throw automation::VariantError("Arithmetic overflow adding counts");
  }
  return static_cast<int32_t>(sum);
}

Variant Size(float size) { return Variant(static_cast<double>(size)).asRef(); }
Variant Text(const std::string& text) { return Variant(text).asRef(); }
Variant Flag(bool on) { return Variant(on ? int32_t{-1} : int32_t{0}); }
Variant UnderlineFlag(bool on) { return Variant(on ? wdUnderlineSingle : wdUnderlineNone); }

struct FontCriteria {
  float size;
  const std::string* name;  // null: size only
  bool bold, italic, underline;
};

// `owner` reaches the find or replacement object afresh for each put.
template <class Owner>
void PutFont(const Owner& owner, const FontCriteria& font) {
  owner().Get("Font").Put("Size", Size(font.size));
  if (!font.name) return;
  owner().Get("Font").Put("Name", Text(*font.name));
  owner().Get("Font").Put("Bold", Flag(font.bold));
  owner().Get("Font").Put("Italic", Flag(font.italic));
  owner().Get("Font").Put("Underline", UnderlineFlag(font.underline));
}

}  // namespace

Variant BatchEngine::Find() const {
  if (StoryRange) return StoryRange->Get("Find");
  return WordApp.Get("Selection").Get("Find");
}
Variant BatchEngine::Replacement() const { return Find().Get("Replacement"); }

void BatchEngine::RecordAnswer(const Variant& result) {
  // Word answers Execute with whether anything was found, and a put with nothing;
  // providers that count answer the number of places changed instead (for Execute
  // non-zero exactly when Word would answer true).
  LastChange = result.type() == automation::VarType::Int32 ? ChangeCount::Counted(result.int32Value())
                                                             : ChangeCount::NotKnown();
}

void BatchEngine::ApplyTask(const TActionTask& task) {
  LastChange = ChangesDocuments(task.Kind) ? ChangeCount::NotKnown() : ChangeCount{};
  switch (task.Kind) {
    case tkSetFontSize:
      // Providers that count answer the put with the number of places whose size changed.
      RecordAnswer(
          ActiveDoc.Get("Content").Get("Font").PutAnswered("Size", Variant(task.Size).asRef()));
      break;
    case tkReplaceFontSize:
    case tkReplaceFont:
    case tkRemoveHighlighting: ReplaceAll(task); break;
    case tkReplaceTextAndFont: InEachStory(task, [&] { ReplaceAll(task); }); break;
    case tkWordCount: CountWords(task); break;
    case tkLetterCount: CountLetters(task); break;
    case tkReplaceText: InEachStory(task, [&] { ReplaceText(task); }); break;
    default: break;  // not a kind: nothing to do
  }
}

template <class F>
void BatchEngine::InEachStory(const TActionTask& task, F&& replace) {
  if (!task.Everywhere) {
    replace();
    return;
  }
  struct Reset {
    const Variant*& range;
    ~Reset() { range = nullptr; }
  } reset{StoryRange};
  // For Each over StoryRanges gives the first story of each type; NextStoryRange walks
  // on to the same story of the next section (or the next text box) until Nothing.
  // The task's change count is the sum over the stories, when every story gave one.
  ChangeCount total = ChangeCount::Counted(0);
  for (const Variant& first : ActiveDoc.Get("StoryRanges").Items()) {
    for (Variant range = first; range.isObject(); range = range.Get("NextStoryRange")) {
      StoryRange = &range;
      replace();
      total = total.counted() && LastChange.counted()
                  ? ChangeCount::Counted(total.count + LastChange.count)
                  : ChangeCount::NotKnown();
    }
  }
  LastChange = total;
}

void BatchEngine::ReplaceAll(const TActionTask& task) {
  const auto find = [this] { return Find(); };
  const auto replacement = [this] { return Replacement(); };
  // Find criteria.
  Find().Call("ClearFormatting");
  switch (task.Kind) {
    case tkReplaceFontSize: PutFont(find, {task.Size, nullptr, false, false, false}); break;
    case tkReplaceFont:
      PutFont(find, {task.Size, &task.FontName, task.Bold, task.Italic, task.Underline});
      break;
    case tkRemoveHighlighting: Find().Put("Highlight", Variant::Boolean(true)); break;
    default:
      PutFont(find, {task.TextSize, &task.TextFontName, task.TextBold, task.TextItalic,
                       task.TextUnderline});
      break;
  }
  // Replacement criteria.
  Replacement().Call("ClearFormatting");
  switch (task.Kind) {
    case tkReplaceFontSize:
      PutFont(replacement, {task.NewSize, nullptr, false, false, false});
      break;
    case tkReplaceFont:
      PutFont(replacement, {task.NewSize, &task.NewFontName, task.NewBold, task.NewItalic,
                              task.NewUnderline});
      break;
    case tkRemoveHighlighting: Replacement().Put("Highlight", Variant::Boolean(false)); break;
    default:
      PutFont(replacement, {task.NewTextSize, &task.NewTextFontName, task.NewTextBold,
                              task.NewTextItalic, task.NewTextUnderline});
      break;
  }
  // Texts: empty ones by value, the task's own by reference.
  if (task.Kind == tkReplaceTextAndFont) {
    Find().Put("Text", Text(task.TextFind));
    Replacement().Put("Text", Text(task.TextReplace));
  } else {
    Find().Put("Text", Variant(""));
    Replacement().Put("Text", Variant(""));
  }
  // Replace-all tail.
  Find().Put("Forward", Variant::Boolean(true));
  Find().Put("Wrap", Variant(wdFindContinue));
  Find().Put("Format", Variant::Boolean(true));
  const bool textKind = task.Kind == tkReplaceTextAndFont;
  Find().Put("MatchCase", Variant::Boolean(textKind && task.MatchCase));
  Find().Put("MatchWholeWord", Variant::Boolean(textKind && task.WholeWords));
  Find().Put("MatchWildcards", Variant::Boolean(false));
  Find().Put("MatchSoundsLike", Variant::Boolean(false));
  Find().Put("MatchAllWordForms", Variant::Boolean(false));
  if (textKind && task.MatchWildcards) Find().Put("MatchWildcards", Variant::Boolean(true));
  RecordAnswer(Find().CallNamed("Execute", {{"Replace", Variant(wdReplaceAll)}}));
}

void BatchEngine::ReplaceText(const TActionTask& task) {
  Find().Call("ClearFormatting");
  Find().Put("Text", Text(task.FindText));
  Replacement().Put("Text", Text(task.ReplaceText));
  Find().Put("Forward", Variant::Boolean(true));
  Find().Put("MatchAllWordForms", Variant::Boolean(false));
  Find().Put("MatchCase", Variant::Boolean(task.MatchCase));
  Find().Put("MatchWildcards", Variant::Boolean(false));
  Find().Put("MatchSoundsLike", Variant::Boolean(false));
  Find().Put("MatchWholeWord", Variant::Boolean(task.WholeWords));
  Find().Put("MatchFuzzy", Variant::Boolean(false));
  Find().Put("Wrap", Variant(wdFindContinue));
  Find().Put("Format", Variant::Boolean(false));
  if (task.MatchWildcards) Find().Put("MatchWildcards", Variant::Boolean(true));
  RecordAnswer(Find().CallNamed("Execute", {{"Replace", Variant(wdReplaceAll)}}));
}

void BatchEngine::CountWords(const TActionTask& task) {
  Current.wordsAdded =
      AddCount(Current.wordsAdded, ActiveDoc.Call("ComputeStatistics", {Variant(wdStatisticWords)}));
  Current.words = ActiveDoc.Call("ComputeStatistics", {Variant(wdStatisticWords)}).toInt32();
  if (!task.IncludeNotes) return;
  const int32_t footnotes = ActiveDoc.Get("Footnotes").Get("Count").toInt32();
  const int32_t endnotes = ActiveDoc.Get("Endnotes").Get("Count").toInt32();
  // Both counts are read before any note is visited; footnotes come first.
  CountNotes("Footnotes", footnotes);
  CountNotes("Endnotes", endnotes);
}

void BatchEngine::CountNotes(const char* collection, int32_t count) {
  for (int32_t i = 1; i <= count; ++i) {
    auto words = [&] {
      return ActiveDoc.Get(collection).Call("Item", {Variant(i)}).Get("Range").Call(
          "ComputeStatistics", {Variant(wdStatisticWords)});
    };
    Current.wordsAdded = AddCount(Current.wordsAdded, words());
    Current.words = AddCount(Current.words.value_or(0), words());
  }
}

void BatchEngine::CountLetters(const TActionTask& task) {
  const int32_t statistic =
      task.IncludeSpaces ? wdStatisticCharactersWithSpaces : wdStatisticCharacters;
  Current.letters = ActiveDoc.Call("ComputeStatistics", {Variant(statistic)}).toInt32();
  Current.lettersAdded = AddCount(Current.lettersAdded, Variant(*Current.letters));
}

}  // namespace plenwick::engine
