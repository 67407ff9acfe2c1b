#include <gtest/gtest.h>

#include "engine/task.h"
#include "engine/task_summary.h"

namespace plenwick::engine {
namespace {

TEST(TaskRecord, ConstructionValues) {
  const TActionTask t;
  EXPECT_EQ(t.Kind, tkSetFontSize);
  EXPECT_EQ(t.Size, 8.0f);
  EXPECT_EQ(t.NewSize, 8.0f);
  EXPECT_EQ(t.TextSize, 0.0f);
  EXPECT_EQ(t.NewTextSize, 0.0f);
  EXPECT_TRUE(t.Title.empty() && t.FontName.empty() && t.TextFind.empty());
  EXPECT_FALSE(t.Bold || t.NewUnderline || t.IncludeNotes || t.IncludeSpaces || t.TextBold);
}

TEST(TaskRecord, CreationTable) {
  struct Case {
    TaskKind kind;
    const char* title;
    const char* caption;
    float size, newSize;
    const char* font;
  };
  const Case cases[] = {
      {tkSetFontSize, "set font size", "Set font size", 13.0f, 8.0f, ""},
      {tkReplaceFontSize, "Find Size", "Find Size", 8.0f, 10.0f, ""},
      {tkReplaceFont, "Find Font", "Find Font", 10.0f, 8.0f, "Arial"},
      {tkWordCount, "Word Count", "Word Count", 8.0f, 8.0f, ""},
      {tkLetterCount, "Letter Count", "Letter Count", 8.0f, 8.0f, ""},
      {tkRemoveHighlighting, "Remove highlighting", "Remove highlighting", 8.0f, 8.0f, ""},
      {tkReplaceText, "Find/Replace Text", "Find/Replace Text", 8.0f, 8.0f, ""},
      {tkReplaceTextAndFont, "Find/Replace Text and Font", "Find/Replace Text and Font", 8.0f,
       8.0f, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    const TaskCreation created = CreateTask(c.kind);
    EXPECT_EQ(created.task->Kind, c.kind);
    EXPECT_EQ(created.task->Title, c.title);
    EXPECT_EQ(created.caption, c.caption);
    EXPECT_EQ(created.task->Size, c.size);
    EXPECT_EQ(created.task->NewSize, c.newSize);
    EXPECT_EQ(created.task->FontName, c.font);
    EXPECT_EQ(created.task->NewFontName, c.font);
    EXPECT_FALSE(created.task->Bold || created.task->Italic || created.task->Underline ||
                 created.task->NewBold || created.task->NewItalic || created.task->NewUnderline);
    EXPECT_EQ(created.task->TextSize, 0.0f);
    EXPECT_EQ(TaskKindFromName(TaskKindName(c.kind)), c.kind);
  }
  EXPECT_FALSE(TaskKindFromName("tkNothing").has_value());
}

}  // namespace
}  // namespace plenwick::engine

namespace plenwick::engine {
namespace {

TEST(TaskSummary, TextKindsNameTheFindOptionsThatAreOn) {
  auto text = CreateTask(tkReplaceText).task;
  text->FindText = "colour";
  text->ReplaceText = "color";
  EXPECT_EQ(DescribeTask(*text), "Find: \"colour\"\nReplace with: \"color\"");
  text->WholeWords = text->Everywhere = true;
  EXPECT_EQ(DescribeTask(*text), "Find: \"colour\"\nReplace with: \"color\"\nWhole words only, Everywhere");
  auto both = CreateTask(tkReplaceTextAndFont).task;
  both->MatchCase = true;
  const std::string summary = DescribeTask(*both);
  EXPECT_EQ(summary.substr(summary.rfind('\n') + 1), "Match case");
}

}  // namespace
}  // namespace plenwick::engine
