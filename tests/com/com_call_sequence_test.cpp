// The engine's call sequences as Word receives them over IDispatch: names, call kinds,
// VARTYPEs, by-reference flags, named arguments and their order.

#include <algorithm>

#include "com_fixture.h"

namespace plenwick::testing {
namespace {

using engine::CreateTask;
using engine::TActionTask;

const std::string kFind = "Word.Selection.Find";
const std::string kRepl = "Word.Selection.Find.Replacement";
const std::string kOmitted = "&variant(error:0x80020004)";

Lines Concat(Lines head, const Lines& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

Lines ReplaceAllTail() {
  return {kFind + " put Forward(bool:-1)",        kFind + " put Wrap(i4:1)",
          kFind + " put Format(bool:-1)",         kFind + " put MatchCase(bool:0)",
          kFind + " put MatchWholeWord(bool:0)",  kFind + " put MatchWildcards(bool:0)",
          kFind + " put MatchSoundsLike(bool:0)", kFind + " put MatchAllWordForms(bool:0)",
          kFind + " call Execute(Replace:=i4:2)"};
}

class ComCallSequence : public ComTest {};

TEST_P(ComCallSequence, DocumentPass) {
  const std::string doc = Document("a.docx");
  host.rows = {{doc}};
  host.password = "secret";
  engine.Run();
  EXPECT_EQ(Log(1),
            (Lines{"Word put Visible(bool:0)", "Word get AutomationSecurity()",
                   "Word put AutomationSecurity(i4:3)", "Word put DisplayAlerts(i4:0)",
                   "Word get Documents()",
                   "Word.Documents call Open(FileName:=&variant(bstr:\"" + doc +
                       "\"), PasswordDocument:=&variant(bstr:\"secret\"), "
                       "ConfirmConversions:=bool:0, AddToRecentFiles:=bool:0, "
                       "WritePasswordDocument:=&variant(bstr:\"secret\"), "
                       "NoEncodingDialog:=bool:-1)",
                   "Word get ActiveDocument()",
                   "Word.ActiveDocument put Password(bstr:\"secret\")",
                   "Word.ActiveDocument call SaveAs(&bstr:\"" + doc + "\")",
                   "Word get ActiveDocument()",
                   "Word.ActiveDocument call Close(i4:0, " + kOmitted + ", " + kOmitted + ")",
                   "Word put AutomationSecurity(i4:1)",
                   "Word call Quit(i4:0, " + kOmitted + ", " + kOmitted + ")"}));
  EXPECT_EQ(engine.ReportLines(), (Lines{doc, "unknown", "unknown"}));
  EXPECT_EQ(engine.ProviderName(), "Microsoft Word");
}

TEST_P(ComCallSequence, EveryCallLooksUpItsMemberAndNamedArgumentsInOneLookup) {
  host.rows = {{Document("a.docx")}};
  host.AddTask(engine::tkReplaceFont);
  host.AddTask(engine::tkWordCount).IncludeNotes = true;
  Script("Word.ActiveDocument.Footnotes Count", int32_t{1});
  engine.Run();
  const Lines all = Log(2);
  int calls = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    const bool lookup = all[i].find(" names(") != std::string::npos;
    if (lookup) {
      // Never two lookups in a row: each is followed by its call.
      ASSERT_LT(i + 1, all.size());
      EXPECT_EQ(all[i + 1].find(" names("), std::string::npos) << all[i];
      continue;
    }
    ++calls;
    ASSERT_GT(i, 0u) << all[i];
    // "<path> <kind> <member>(<args>)" after "<path> names(<member>, <named>...)".
    const std::string& names = all[i - 1];
    const std::string path = all[i].substr(0, all[i].find(' '));
    const std::string rest = all[i].substr(all[i].find(' ', path.size() + 1) + 1);
    std::string expected = path + " names(" + rest.substr(0, rest.find('('));
    for (const char* argument :
         {"FileName", "PasswordDocument", "ConfirmConversions", "AddToRecentFiles",
          "WritePasswordDocument", "NoEncodingDialog", "Replace"}) {
      if (rest.find(std::string(argument) + ":=") != std::string::npos) {
        expected += std::string(", ") + argument;
      }
    }
    EXPECT_EQ(names, expected + ")");
  }
  EXPECT_EQ(calls, static_cast<int>(Log(1).size()));
  EXPECT_GT(calls, 40);
}

struct TaskCase {
  const char* name;
  TActionTask task;
  Lines expected;
};

TActionTask Task(engine::TaskKind kind) { return std::move(*CreateTask(kind).task); }

std::vector<TaskCase> TaskCases() {
  std::vector<TaskCase> cases;
  cases.push_back({"SetFontSize", Task(engine::tkSetFontSize),
                   {"Word.ActiveDocument.Content.Font put Size(&r4:13)"}});
  cases.push_back({"ReplaceFontSize", Task(engine::tkReplaceFontSize),
                   Concat({kFind + " call ClearFormatting()",
                           kFind + ".Font put Size(&variant(r8:8))",
                           kRepl + " call ClearFormatting()",
                           kRepl + ".Font put Size(&variant(r8:10))",
                           kFind + " put Text(bstr:\"\")", kRepl + " put Text(bstr:\"\")"},
                          ReplaceAllTail())});
  TActionTask font = Task(engine::tkReplaceFont);
  font.Size = 10.5f;
  font.Italic = true;
  font.NewBold = true;
  font.NewUnderline = true;
  font.NewFontName = "Times New Roman";
  cases.push_back({"ReplaceFont", font,
                   Concat({kFind + " call ClearFormatting()",
                           kFind + ".Font put Size(&variant(r8:10.5))",
                           kFind + ".Font put Name(&bstr:\"Arial\")",
                           kFind + ".Font put Bold(i4:0)", kFind + ".Font put Italic(i4:-1)",
                           kFind + ".Font put Underline(i4:0)",
                           kRepl + " call ClearFormatting()",
                           kRepl + ".Font put Size(&variant(r8:8))",
                           kRepl + ".Font put Name(&bstr:\"Times New Roman\")",
                           kRepl + ".Font put Bold(i4:-1)", kRepl + ".Font put Italic(i4:0)",
                           kRepl + ".Font put Underline(i4:1)", kFind + " put Text(bstr:\"\")",
                           kRepl + " put Text(bstr:\"\")"},
                          ReplaceAllTail())});
  cases.push_back({"RemoveHighlighting", Task(engine::tkRemoveHighlighting),
                   Concat({kFind + " call ClearFormatting()", kFind + " put Highlight(bool:-1)",
                           kRepl + " call ClearFormatting()", kRepl + " put Highlight(bool:0)",
                           kFind + " put Text(bstr:\"\")", kRepl + " put Text(bstr:\"\")"},
                          ReplaceAllTail())});
  TActionTask text = Task(engine::tkReplaceText);
  text.FindText = " Grüße ^p";
  text.ReplaceText = "";
  cases.push_back(
      {"ReplaceText", text,
       {kFind + " call ClearFormatting()", kFind + " put Text(&bstr:\" Grüße ^p\")",
        kRepl + " put Text(&bstr:\"\")", kFind + " put Forward(bool:-1)",
        kFind + " put MatchAllWordForms(bool:0)", kFind + " put MatchCase(bool:0)",
        kFind + " put MatchWildcards(bool:0)", kFind + " put MatchSoundsLike(bool:0)",
        kFind + " put MatchWholeWord(bool:0)", kFind + " put MatchFuzzy(bool:0)",
        kFind + " put Wrap(i4:1)", kFind + " put Format(bool:0)",
        kFind + " call Execute(Replace:=i4:2)"}});
  TActionTask both = Task(engine::tkReplaceTextAndFont);
  both.TextFind = "a";
  both.TextReplace = "b";
  both.TextFontName = "Calibri";
  both.NewTextSize = 12.0f;
  both.TextBold = true;
  cases.push_back({"ReplaceTextAndFont", both,
                   Concat({kFind + " call ClearFormatting()",
                           kFind + ".Font put Size(&variant(r8:0))",
                           kFind + ".Font put Name(&bstr:\"Calibri\")",
                           kFind + ".Font put Bold(i4:-1)", kFind + ".Font put Italic(i4:0)",
                           kFind + ".Font put Underline(i4:0)",
                           kRepl + " call ClearFormatting()",
                           kRepl + ".Font put Size(&variant(r8:12))",
                           kRepl + ".Font put Name(&bstr:\"\")", kRepl + ".Font put Bold(i4:0)",
                           kRepl + ".Font put Italic(i4:0)", kRepl + ".Font put Underline(i4:0)",
                           kFind + " put Text(&bstr:\"a\")", kRepl + " put Text(&bstr:\"b\")"},
                          ReplaceAllTail())});
  TActionTask letters = Task(engine::tkLetterCount);
  letters.IncludeSpaces = true;
  cases.push_back({"LetterCountWithSpaces", letters,
                   {"Word.ActiveDocument call ComputeStatistics(i4:5)"}});
  cases.push_back({"LetterCount", Task(engine::tkLetterCount),
                   {"Word.ActiveDocument call ComputeStatistics(i4:3)"}});
  return cases;
}

TEST_P(ComCallSequence, EveryTaskKind) {
  for (const TaskCase& c : TaskCases()) {
    SCOPED_TRACE(c.name);
    control_.Call("FakeClear");
    host.tasks.clear();
    host.AddTask(c.task);
    host.rows = {{Document("a.docx")}};
    engine.Run();
    EXPECT_EQ(TaskLines(Log()), c.expected);
  }
}

// The find options: True in MatchCase and MatchWholeWord, the rest as without them; with
// Everywhere the same sequence on the Find of every story range, reached by For Each over
// StoryRanges and NextStoryRange until Nothing.
TEST_P(ComCallSequence, FindOptionsAndEverywhere) {
  struct Case {
    engine::TaskKind kind;
    bool everywhere;
  };
  const int32_t before = LiveObjects();  // the control object
  for (const Case c : {Case{engine::tkReplaceText, false}, Case{engine::tkReplaceText, true},
                       Case{engine::tkReplaceTextAndFont, true}}) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.everywhere ? " everywhere" : ""));
    control_.Call("FakeClear");
    host.tasks.clear();
    TActionTask& t = host.AddTask(c.kind);
    t.FindText = t.TextFind = "cat";
    t.ReplaceText = t.TextReplace = "dog";
    host.rows = {{Document("a.docx")}};
    engine.Run();
    Lines plain = TaskLines(Log());
    t.MatchCase = t.WholeWords = true;
    t.Everywhere = c.everywhere;
    control_.Call("FakeClear");
    const std::string stories = "Word.ActiveDocument.StoryRanges";
    Script(stories + " _NewEnum", int32_t{2});
    Script(stories + "(2) NextStoryRange next", true);
    engine.Run();
    Lines expected;
    for (const std::string& range :
         c.everywhere ? Lines{stories + "(1)", stories + "(2)", stories + "(2).NextStoryRange"}
                      : Lines{"Word.Selection"}) {
      for (std::string line : plain) {
        if (line == kFind + " put MatchCase(bool:0)") line = kFind + " put MatchCase(bool:-1)";
        if (line == kFind + " put MatchWholeWord(bool:0)") line = kFind + " put MatchWholeWord(bool:-1)";
        expected.push_back(line.replace(0, std::string("Word.Selection").size(), range));
      }
    }
    EXPECT_EQ(TaskLines(Log()), expected);
    if (!c.everywhere) continue;
    const Lines gets = TaskLines(Log(1));
    for (const std::string& line :
         Lines{"Word.ActiveDocument get StoryRanges()", stories + " get _NewEnum()",
          stories + "(1) get NextStoryRange()", stories + "(2) get NextStoryRange()",
          stories + "(2).NextStoryRange get NextStoryRange()"}) {
      EXPECT_EQ(std::count(gets.begin(), gets.end(), line), 1) << line;
    }
    EXPECT_EQ(LiveObjects(), before) << "every story range and enumerator is released";
  }
}

TEST_P(ComCallSequence, WordCountWithNotesReachesEachNoteAfresh) {
  host.AddTask(engine::tkWordCount).IncludeNotes = true;
  host.AddTask(engine::tkLetterCount);
  Script("Word.ActiveDocument ComputeStatistics(0)", int32_t{100});
  Script("Word.ActiveDocument ComputeStatistics(3)", "250");  // a string Word might return
  Script("Word.ActiveDocument.Footnotes Count", int32_t{2});
  Script("Word.ActiveDocument.Endnotes Count", 1.0);
  Script("Word.ActiveDocument.Footnotes.Item(1).Range ComputeStatistics(0)", int32_t{3});
  Script("Word.ActiveDocument.Footnotes.Item(2).Range ComputeStatistics(0)", int32_t{4});
  Script("Word.ActiveDocument.Endnotes.Item(1).Range ComputeStatistics(0)", 5.0f);
  host.rows = {{Document("a.docx")}};
  engine.Run();
  // ActiveDoc is held by the engine; every object below it is reached afresh.
  const std::string doc = "Word.ActiveDocument";
  Lines expected = {doc + " call ComputeStatistics(i4:0)", doc + " call ComputeStatistics(i4:0)",
                    doc + " get Footnotes()",           doc + ".Footnotes get Count()",
                    doc + " get Endnotes()",            doc + ".Endnotes get Count()"};
  for (const auto& [collection, index] :
       {std::pair{"Footnotes", 1}, {"Footnotes", 2}, {"Endnotes", 1}}) {
    const std::string item =
        doc + "." + collection + ".Item(" + std::to_string(index) + ")";
    for (int twice = 0; twice < 2; ++twice) {
      expected.insert(expected.end(),
                      {doc + " get " + collection + "()",
                       doc + "." + collection + " call Item(i4:" + std::to_string(index) + ")",
                       item + " get Range()", item + ".Range call ComputeStatistics(i4:0)"});
    }
  }
  expected.push_back(doc + " call ComputeStatistics(i4:3)");
  EXPECT_EQ(TaskLines(Log(1)), expected);
  EXPECT_EQ(engine.TotalWords(), 112);
  EXPECT_EQ(engine.TotalLetters(), 250);
  EXPECT_EQ(engine.ReportLines(), (Lines{host.rows[0].path, "112", "250"}));
}

PLENWICK_ON_BOTH_SERVERS(ComCallSequence);

}  // namespace
}  // namespace plenwick::testing
