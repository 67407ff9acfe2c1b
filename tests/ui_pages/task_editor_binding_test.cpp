// The editor rules without widgets: what a control shows, what an edit stores.

#include <gtest/gtest.h>

#include <QLocale>

#include "ui/pages/page_dialogs.h"
#include "ui/pages/report_time.h"
#include "ui/pages/task_editor_binding.h"
#include "util/number_text.h"

namespace plenwick::ui {
namespace {

using engine::TActionTask;

TEST(EditorBindingTest, EveryBindingNamesItsField) {
  // The 29 editors of the kinds, and the four find options on each of the two text sheets.
  EXPECT_EQ(EditorBindings().size(), 37u);
  for (const auto& b : EditorBindings()) {
    SCOPED_TRACE(b.control);
    EXPECT_EQ(FindBinding(b.control), &b);
    const int fields = (b.single != nullptr) + (b.text != nullptr) + (b.flag != nullptr);
    EXPECT_EQ(fields, 1);
    EXPECT_EQ(b.flag != nullptr, b.rule == ValueRule::Check);
    EXPECT_EQ(b.text != nullptr, b.rule == ValueRule::Text);
  }
  EXPECT_EQ(FindBinding("nothing"), nullptr);
}

TEST(EditorBindingTest, ShownTexts) {
  TActionTask task;
  task.Size = 8.3f;
  task.NewSize = 10.5f;
  task.TextSize = 10.5f;
  task.NewTextSize = 11.5f;
  task.FontName = "Arial";
  const struct {
    const char* control;
    char separator;
    const char* shown;
  } cases[] = {
      {"editSize2", '.', "8.30000019073486"}, {"editFindSizeReplace", ',', "10,5"},
      {"FontSizeSelector2", '.', "10"},        {"FontSizeSelector3", '.', "12"},
      {"editFontName1", '.', "Arial"},         {"editReplaceWith2", '.', ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownText(task, *FindBinding(c.control), c.separator), c.shown) << c.control;
  }
}

TEST(EditorBindingTest, StoringFollowsTheRuleOfTheControl) {
  TActionTask task;
  task.ReplaceText = "abc";
  const auto& replace = *FindBinding("editReplaceWithText");
  EXPECT_FALSE(StoreEditorText(nullptr, replace, "x", '.')) << "no selected task";
  EXPECT_FALSE(StoreEditorText(&task, replace, "", '.')) << "empty text is never stored";
  EXPECT_EQ(task.ReplaceText, "abc");
  EXPECT_TRUE(StoreEditorText(&task, replace, " a ", '.'));
  EXPECT_EQ(task.ReplaceText, " a ");

  const auto& size = *FindBinding("editFontSize1");
  EXPECT_TRUE(StoreEditorText(&task, size, "10,5", ','));
  EXPECT_EQ(task.Size, 10.5f);
  EXPECT_THROW(StoreEditorText(&task, size, "10a", '.'), util::ConversionError);
  EXPECT_EQ(task.Size, 10.5f);

  const auto& whole = *FindBinding("FontSizeSelector2");
  for (const auto& [text, stored] :
       {std::pair{"12", 12.0f}, {"10.5", 10.0f}, {"11.5", 12.0f}, {"9.7", 10.0f}}) {
    EXPECT_TRUE(StoreEditorText(&task, whole, text, '.')) << text;
    EXPECT_EQ(task.TextSize, stored) << text;
  }
  EXPECT_FALSE(StoreEditorText(&task, whole, "big", '.')) << "no size selected";
  EXPECT_EQ(task.TextSize, 10.0f);

  const auto& check = *FindBinding("CheckBoxunderline3");
  EXPECT_TRUE(StoreEditorCheck(&task, check, true));
  EXPECT_TRUE(task.NewTextUnderline);
  EXPECT_FALSE(StoreEditorCheck(nullptr, check, false));
}

TEST(EditorBindingTest, SheetOfEveryKind) {
  const char* sheets[] = {"AdvTabSheet1", "AdvTabSheet2", "AdvTabSheet3", "AdvTabSheet5",
                          "AdvTabSheet6", "AdvTabSheet7", "AdvTabSheet8", "AdvTabSheet9"};
  for (int kind = 0; kind < engine::kTaskKindCount; ++kind) {
    EXPECT_STREQ(SheetFor(static_cast<engine::TaskKind>(kind)), sheets[kind]);
  }
}

TEST(ErrorBoxTextTest, FullStopWhenTheLastCharacterSortsAfterIt) {
  EXPECT_EQ(ErrorBoxText("'a' is not a valid floating point value"),
            "'a' is not a valid floating point value.");
  EXPECT_EQ(ErrorBoxText("Done."), "Done.");
  EXPECT_EQ(ErrorBoxText("Why?"), "Why?.");
  EXPECT_EQ(ErrorBoxText("a -"), "a -");
  EXPECT_EQ(ErrorBoxText(""), "");
}

TEST(ReportDateTimeTest, RegionalShortDateAndLongTimeWithoutZone) {
  const QDate day(2009, 3, 17);
  const struct {
    QLocale locale;
    QTime time;
    const char* text;
  } cases[] = {
      {QLocale::c(), QTime(14, 3, 27), "17 Mar 2009 14:03:27"},
      {QLocale(QLocale::English, QLocale::UnitedStates), QTime(14, 3, 27), "3/17/09 2:03:27 PM"},
      {QLocale(QLocale::German, QLocale::Germany), QTime(14, 3, 27), "17.03.09 14:03:27"},
      {QLocale::c(), QTime(0, 0), "17 Mar 2009"},
      {QLocale::c(), QTime(0, 0, 1), "17 Mar 2009 00:00:01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReportDateTime(QDateTime(day, c.time), c.locale).toStdString(), c.text);
  }
}

}  // namespace
}  // namespace plenwick::ui
