// The exact word-processor call sequence of every task kind.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine_fixture.h"

namespace plenwick::testing {
namespace {

using engine::CreateTask;
using engine::TActionTask;
using Lines = std::vector<std::string>;

const std::string kFind = "Word.Selection.Find";
const std::string kRepl = "Word.Selection.Find.Replacement";

Lines Tail() {
  return {kFind + " put Forward(bool:-1)",       kFind + " put Wrap(int:1)",
          kFind + " put Format(bool:-1)",        kFind + " put MatchCase(bool:0)",
          kFind + " put MatchWholeWord(bool:0)", kFind + " put MatchWildcards(bool:0)",
          kFind + " put MatchSoundsLike(bool:0)", kFind + " put MatchAllWordForms(bool:0)",
          kFind + " call Execute(Replace:=int:2)"};
}

Lines Concat(Lines head, const Lines& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

class ApplyTaskTest : public ::testing::Test, public EngineTest {
 protected:
  // Runs one document with the given tasks; returns the calls the tasks made (between the
  // password put and the save).
  Lines TaskCalls(bool includeGets = false) {
    host.rows = {{Document("a.docx")}};
    engine.Run();
    const Lines all = word.Calls(includeGets);
    auto from = std::find_if(all.begin(), all.end(), [](const std::string& l) {
      return l.find(" put Password(") != std::string::npos;
    });
    auto to = std::find_if(all.begin(), all.end(), [](const std::string& l) {
      return l.find(" call SaveAs(") != std::string::npos;
    });
    EXPECT_TRUE(from != all.end() && to != all.end());
    return Lines(from + 1, to);
  }
};

TEST_F(ApplyTaskTest, SetFontSizePutsTheSingleByReference) {
  host.AddTask(engine::tkSetFontSize);
  EXPECT_EQ(TaskCalls(), Lines{"Word.ActiveDocument.Content.Font put Size(single:13&)"});
}

TEST_F(ApplyTaskTest, ReplaceFontSizePutsOnlyTheTwoSizes) {
  host.AddTask(engine::tkReplaceFontSize);
  EXPECT_EQ(TaskCalls(), Concat({kFind + " call ClearFormatting()",
                                 kFind + ".Font put Size(double:8&)",
                                 kRepl + " call ClearFormatting()",
                                 kRepl + ".Font put Size(double:10&)",
                                 kFind + " put Text(str:\"\")", kRepl + " put Text(str:\"\")"},
                                Tail()));
}

TEST_F(ApplyTaskTest, ReplaceFontPassesFalseFlagsAsCriteria) {
  TActionTask& t = host.AddTask(std::move(*CreateTask(engine::tkReplaceFont).task));
  t.Size = 10.5f;
  t.Italic = true;
  t.NewBold = true;
  t.NewUnderline = true;
  t.NewFontName = "Times New Roman";
  EXPECT_EQ(TaskCalls(),
            Concat({kFind + " call ClearFormatting()", kFind + ".Font put Size(double:10.5&)",
                    kFind + ".Font put Name(str:\"Arial\"&)", kFind + ".Font put Bold(int:0)",
                    kFind + ".Font put Italic(int:-1)", kFind + ".Font put Underline(int:0)",
                    kRepl + " call ClearFormatting()", kRepl + ".Font put Size(double:8&)",
                    kRepl + ".Font put Name(str:\"Times New Roman\"&)",
                    kRepl + ".Font put Bold(int:-1)", kRepl + ".Font put Italic(int:0)",
                    kRepl + ".Font put Underline(int:1)", kFind + " put Text(str:\"\")",
                    kRepl + " put Text(str:\"\")"},
                   Tail()));
}

TEST_F(ApplyTaskTest, RemoveHighlighting) {
  host.AddTask(engine::tkRemoveHighlighting);
  EXPECT_EQ(TaskCalls(), Concat({kFind + " call ClearFormatting()",
                                 kFind + " put Highlight(bool:-1)",
                                 kRepl + " call ClearFormatting()",
                                 kRepl + " put Highlight(bool:0)", kFind + " put Text(str:\"\")",
                                 kRepl + " put Text(str:\"\")"},
                                Tail()));
}

TEST_F(ApplyTaskTest, ReplaceTextPassesTextsUnalteredAndFormattingOff) {
  TActionTask& t = host.AddTask(std::move(*CreateTask(engine::tkReplaceText).task));
  t.FindText = " Hello ^p";
  t.ReplaceText = "";
  EXPECT_EQ(TaskCalls(),
            (Lines{kFind + " call ClearFormatting()", kFind + " put Text(str:\" Hello ^p\"&)",
                   kRepl + " put Text(str:\"\"&)", kFind + " put Forward(bool:-1)",
                   kFind + " put MatchAllWordForms(bool:0)", kFind + " put MatchCase(bool:0)",
                   kFind + " put MatchWildcards(bool:0)", kFind + " put MatchSoundsLike(bool:0)",
                   kFind + " put MatchWholeWord(bool:0)", kFind + " put MatchFuzzy(bool:0)",
                   kFind + " put Wrap(int:1)", kFind + " put Format(bool:0)",
                   kFind + " call Execute(Replace:=int:2)"}));
}

TEST_F(ApplyTaskTest, ReplaceTextAndFont) {
  TActionTask& t = host.AddTask(std::move(*CreateTask(engine::tkReplaceTextAndFont).task));
  t.TextFind = "a";
  t.TextReplace = "b";
  t.TextFontName = "Calibri";
  t.NewTextSize = 12.0f;
  t.TextBold = true;
  EXPECT_EQ(TaskCalls(),
            Concat({kFind + " call ClearFormatting()", kFind + ".Font put Size(double:0&)",
                    kFind + ".Font put Name(str:\"Calibri\"&)", kFind + ".Font put Bold(int:-1)",
                    kFind + ".Font put Italic(int:0)", kFind + ".Font put Underline(int:0)",
                    kRepl + " call ClearFormatting()", kRepl + ".Font put Size(double:12&)",
                    kRepl + ".Font put Name(str:\"\"&)", kRepl + ".Font put Bold(int:0)",
                    kRepl + ".Font put Italic(int:0)", kRepl + ".Font put Underline(int:0)",
                    kFind + " put Text(str:\"a\"&)", kRepl + " put Text(str:\"b\"&)"},
                   Tail()));
}

// Match case and whole words change only the values of their own two puts; every other
// call stays as it is with the options off.
TEST_F(ApplyTaskTest, MatchCaseAndWholeWordsPutTrueInTheirOwnMembers) {
  struct Case {
    engine::TaskKind kind;
    bool matchCase, wholeWords;
  };
  for (const Case c : {Case{engine::tkReplaceText, true, false}, Case{engine::tkReplaceText, false, true},
                       Case{engine::tkReplaceText, true, true},
                       Case{engine::tkReplaceTextAndFont, true, false},
                       Case{engine::tkReplaceTextAndFont, false, true}}) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.matchCase) + std::to_string(c.wholeWords));
    host.tasks.clear();
    TActionTask& plain = host.AddTask(std::move(*CreateTask(c.kind).task));
    plain.FindText = plain.TextFind = "cat";
    word.ClearCalls();
    const Lines off = TaskCalls();
    plain.MatchCase = c.matchCase;
    plain.WholeWords = c.wholeWords;
    word.ClearCalls();
    Lines on = TaskCalls();
    ASSERT_EQ(on.size(), off.size());
    for (size_t i = 0; i < on.size(); ++i) {
      const bool caseLine = on[i] == kFind + " put MatchCase(bool:-1)";
      const bool wordLine = on[i] == kFind + " put MatchWholeWord(bool:-1)";
      EXPECT_EQ(caseLine, c.matchCase && off[i] == kFind + " put MatchCase(bool:0)") << on[i];
      EXPECT_EQ(wordLine, c.wholeWords && off[i] == kFind + " put MatchWholeWord(bool:0)") << on[i];
      if (!caseLine && !wordLine) {
        EXPECT_EQ(on[i], off[i]);
      }
    }
  }
}

// Use wildcards leaves the sequence as it is and adds one put of MatchWildcards true just
// before Execute, after every option the sequence sets.
TEST_F(ApplyTaskTest, UseWildcardsAddsOnePutBeforeExecute) {
  for (engine::TaskKind kind : {engine::tkReplaceText, engine::tkReplaceTextAndFont}) {
    SCOPED_TRACE(std::to_string(kind));
    host.tasks.clear();
    TActionTask& t = host.AddTask(std::move(*CreateTask(kind).task));
    t.FindText = t.TextFind = "(a)b";
    word.ClearCalls();
    Lines expected = TaskCalls();
    ASSERT_GE(expected.size(), 2u);
    expected.insert(expected.end() - 1, kFind + " put MatchWildcards(bool:-1)");
    t.MatchWildcards = true;
    word.ClearCalls();
    EXPECT_EQ(TaskCalls(), expected);
  }
  host.tasks.clear();
  TActionTask& font = host.AddTask(std::move(*CreateTask(engine::tkReplaceFont).task));
  font.MatchWildcards = true;
  word.ClearCalls();
  for (const auto& line : TaskCalls()) EXPECT_NE(line, kFind + " put MatchWildcards(bool:-1)");
}

// The options belong to the text kinds: a font replace never gets them.
TEST_F(ApplyTaskTest, OptionsAreIgnoredByTheFontKinds) {
  TActionTask& t = host.AddTask(std::move(*CreateTask(engine::tkReplaceFont).task));
  t.MatchCase = t.WholeWords = t.Everywhere = true;
  const Lines calls = TaskCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), kFind + " put MatchCase(bool:0)"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), kFind + " put MatchWholeWord(bool:0)"), calls.end());
  for (const auto& line : calls) EXPECT_EQ(line.find("StoryRanges"), std::string::npos) << line;
}

// Everywhere: the same sequence on the Find of every story range, the first of each type
// from For Each over StoryRanges, then along NextStoryRange until Nothing.
TEST_F(ApplyTaskTest, EverywhereRunsTheSequenceOnEveryStoryRange) {
  for (const engine::TaskKind kind : {engine::tkReplaceText, engine::tkReplaceTextAndFont}) {
    SCOPED_TRACE(kind);
    host.tasks.clear();
    TActionTask& t = host.AddTask(std::move(*CreateTask(kind).task));
    t.FindText = t.TextFind = "cat";
    t.ReplaceText = t.TextReplace = "dog";
    word.ClearCalls();
    const Lines selectionCalls = TaskCalls();
    t.Everywhere = true;
    const std::string stories = "Word.ActiveDocument.StoryRanges";
    word.Script(stories + " _NewEnum", int32_t{2});
    word.Script(stories + "(2) NextStoryRange", word.Object(stories + "(2).Next"));
    word.ClearCalls();
    const Lines all = TaskCalls(/*includeGets=*/true);
    Lines calls, walk;
    for (const auto& line : all) {
      if (line.find(" get ") == std::string::npos && line.find(" enum ") == std::string::npos) {
        calls.push_back(line);
      } else if (line.find("StoryRange") != std::string::npos) {
        walk.push_back(line);
      }
    }
    Lines expected;
    for (const std::string& range : {stories + "(1)", stories + "(2)", stories + "(2).Next"}) {
      for (std::string line : selectionCalls) {
        line.replace(0, std::string("Word.Selection").size(), range);
        expected.push_back(line);
      }
    }
    EXPECT_EQ(calls, expected);
    // The collection is enumerated once; each range is asked for its next one after its
    // replace, and the chain ends where NextStoryRange gives Nothing.
    EXPECT_EQ(std::count(walk.begin(), walk.end(), "Word.ActiveDocument get StoryRanges()"), 1);
    EXPECT_EQ(std::count(walk.begin(), walk.end(), stories + " enum _NewEnum()"), 1);
    for (const std::string& range : {stories + "(1)", stories + "(2)", stories + "(2).Next"}) {
      EXPECT_EQ(std::count(walk.begin(), walk.end(), range + " get NextStoryRange()"), 1) << range;
    }
    EXPECT_EQ(walk.back(), stories + "(2).Next get NextStoryRange()");
  }
}

TEST_F(ApplyTaskTest, EveryCallReachesItsObjectAfresh) {
  // Each put and call on the find or replacement object (or their fonts) is preceded by
  // its own walk from the application: Selection, Find, then Replacement or Font.
  for (const auto kind : {engine::tkReplaceFontSize, engine::tkReplaceFont,
                          engine::tkRemoveHighlighting, engine::tkReplaceText,
                          engine::tkReplaceTextAndFont}) {
    SCOPED_TRACE(engine::CreateTask(kind).caption);
    word.ClearCalls();
    host.tasks.clear();
    host.AddTask(kind);
    const Lines calls = TaskCalls(/*includeGets=*/true);
    int actions = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
      const std::string& line = calls[i];
      if (line.rfind("Word.Selection", 0) != 0 || line.find(" get ") != std::string::npos) continue;
      ++actions;
      // The object's path, e.g. "Word.Selection.Find.Replacement.Font", walked back to
      // "Word get Selection()" by the gets just before this line.
      std::string object = line.substr(0, line.find(' '));
      size_t at = i;
      while (object != "Word") {
        ASSERT_GT(at, 0u) << line;
        const size_t dot = object.rfind('.');
        const std::string owner = object.substr(0, dot);
        EXPECT_EQ(calls[--at], owner + " get " + object.substr(dot + 1) + "()") << line;
        object = owner;
      }
    }
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Word get Selection()"), actions);
  }
}

TEST_F(ApplyTaskTest, WordCountWithNotesCountsFootnotesBeforeEndnotes) {
  TActionTask& t = host.AddTask(std::move(*CreateTask(engine::tkWordCount).task));
  t.IncludeNotes = true;
  word.Script("Word.ActiveDocument ComputeStatistics(0)", int32_t{100});
  word.Script("Word.ActiveDocument.Footnotes Count", int32_t{2});
  word.Script("Word.ActiveDocument.Endnotes Count", int32_t{1});
  word.Script("Word.ActiveDocument.Footnotes.Item(1).Range ComputeStatistics(0)", int32_t{3});
  word.Script("Word.ActiveDocument.Footnotes.Item(2).Range ComputeStatistics(0)", int32_t{4});
  word.Script("Word.ActiveDocument.Endnotes.Item(1).Range ComputeStatistics(0)", int32_t{5});
  const Lines calls = TaskCalls(true);
  Lines relevant;
  for (const auto& l : calls) {
    if (l.find("ComputeStatistics") != std::string::npos || l.find("Count(") != std::string::npos)
      relevant.push_back(l);
  }
  EXPECT_EQ(relevant,
            (Lines{"Word.ActiveDocument call ComputeStatistics(int:0)",
                   "Word.ActiveDocument call ComputeStatistics(int:0)",
                   "Word.ActiveDocument.Footnotes get Count()",
                   "Word.ActiveDocument.Endnotes get Count()",
                   "Word.ActiveDocument.Footnotes.Item(1).Range call ComputeStatistics(int:0)",
                   "Word.ActiveDocument.Footnotes.Item(1).Range call ComputeStatistics(int:0)",
                   "Word.ActiveDocument.Footnotes.Item(2).Range call ComputeStatistics(int:0)",
                   "Word.ActiveDocument.Footnotes.Item(2).Range call ComputeStatistics(int:0)",
                   "Word.ActiveDocument.Endnotes.Item(1).Range call ComputeStatistics(int:0)",
                   "Word.ActiveDocument.Endnotes.Item(1).Range call ComputeStatistics(int:0)"}));
  EXPECT_EQ(engine.TotalWords(), 112);
  EXPECT_EQ(engine.ReportLines()[1], "112");
}

TEST_F(ApplyTaskTest, CountsFeedTheTotals) {
  struct Case {
    bool includeSpaces;
    const char* statistic;
  };
  for (const Case c : {Case{false, "3"}, Case{true, "5"}}) {
    EngineTest fresh;
    fresh.word.Script(std::string("Word.ActiveDocument ComputeStatistics(") + c.statistic + ")",
                      "250");
    fresh.word.Script("Word.ActiveDocument ComputeStatistics(0)", 40.0);
    fresh.host.AddTask(engine::tkWordCount);
    fresh.host.AddTask(engine::tkWordCount);
    fresh.host.AddTask(engine::tkLetterCount).IncludeSpaces = c.includeSpaces;
    fresh.host.rows = {{fresh.Document("a.docx")}, {fresh.Document("b.docx")}};
    fresh.engine.Run();
    // Two word counts add each document twice to the total; the document keeps the last.
    EXPECT_EQ(fresh.engine.TotalWords(), 160);
    EXPECT_EQ(fresh.engine.TotalLetters(), 500);
    EXPECT_EQ(fresh.engine.ReportLines()[1], "40");
    EXPECT_EQ(fresh.engine.ReportLines()[2], "250");
  }
}

TEST_F(ApplyTaskTest, AWordCountThatFailsHalfWayKeepsWhatItAdded) {
  host.AddTask(engine::tkWordCount);
  word.Script("Word.ActiveDocument ComputeStatistics(0)", int32_t{7});
  word.FailAt("Word.ActiveDocument call ComputeStatistics", "Statistics failed", 2);
  host.rows = {{Document("a.docx")}};
  engine.Run();
  EXPECT_EQ(engine.TotalWords(), 7);
  EXPECT_EQ(engine.ReportLines()[1], "unknown");
  EXPECT_TRUE(engine.Outcomes()[0].failed);
  EXPECT_EQ(engine.Outcomes()[0].error, "Statistics failed");
}

TEST_F(ApplyTaskTest, ACountThatIsNotANumberFailsTheDocument) {
  host.AddTask(engine::tkLetterCount);
  word.Script("Word.ActiveDocument ComputeStatistics(3)", "many");
  host.rows = {{Document("a.docx")}};
  engine.Run();
  EXPECT_TRUE(engine.Outcomes()[0].failed);
  EXPECT_EQ(engine.TotalLetters(), 0);
}

}  // namespace
}  // namespace plenwick::testing
