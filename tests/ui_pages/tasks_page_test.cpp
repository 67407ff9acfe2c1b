// Page "2.Word Tasks": the menu, the sheets with the creation values, editing the
// selected task only, deleting with confirmation, and Start following the list.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <map>

#include "page_fixture.h"

namespace plenwick::testing {
namespace {

using engine::TActionTask;

class TasksPageTest : public PagesTest {
 protected:
  QString ActiveSheet() {
    return Find<QStackedWidget>(&tasks, "AdvPageControl1")->currentWidget()->objectName();
  }
  QString Text(const char* control) {
    QWidget* widget = Find<QWidget>(&tasks, control);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
    return qobject_cast<QLineEdit*>(widget)->text();
  }
  bool Checked(const char* control) { return Find<QCheckBox>(&tasks, control)->isChecked(); }
  bool StartEnabled() { return Find<QAbstractButton>(&process, "buttonStart")->isEnabled(); }
  QListWidget* List() { return Find<QListWidget>(&tasks, "ListBox1"); }
  QString TempFile(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return QString::fromStdString((folder / name).string());
  }
  void Delete() { QTest::mouseClick(Find<QAbstractButton>(&tasks, "AdvGlowButton8"), Qt::LeftButton); }
};

TEST_F(TasksPageTest, StartsEmptyOnTheBlankSheetWithStartDisabled) {
  EXPECT_EQ(List()->count(), 0);
  EXPECT_EQ(ActiveSheet(), "AdvTabSheet4");
  EXPECT_EQ(Text("editFindSize"), "8");
  EXPECT_EQ(Text("editFindSizeReplace"), "10");
  EXPECT_EQ(Text("editSize2"), "");
  EXPECT_EQ(Text("editFontName1"), "");
  EXPECT_FALSE(Checked("checkBold1"));
  EXPECT_FALSE(StartEnabled());
  EXPECT_EQ(Find<QComboBox>(&tasks, "editSize2")->maxVisibleItems(), 16);
}

TEST_F(TasksPageTest, MenuItemsInTheirOrder) {
  auto* menu = Find<QMenu>(&tasks, "AdvPopupMenu1");
  auto* add = Find<QAbstractButton>(&tasks, "AdvGlowButton7");
  EXPECT_EQ(add->text(), "Add");
  QStringList items;
  for (QAction* action : menu->actions()) {
    items << action->objectName() + "=" + (action->isSeparator() ? "-" : action->text());
  }
  EXPECT_EQ(items, (QStringList{"SetFullFontSize2=Set Full Font Size",
                                "FindFontsizeandreplace2=Find Font size and replace",
                                "ReplaceFont2=Replace Font", "N2=-",
                                "RemoveHighlighting1=Remove Highlighting", "N1=-",
                                "WordCount2=Word Count", "LetterCount1=Letter Count", "N3=-",
                                "FindReplaceText1=Find/Replace Text",
                                "FindReplaceTextandFont1=Find/Replace Text and Font", "N4=-",
                                QString::fromUtf8("AddFromList1=Add from list\u2026")}));
}

TEST_F(TasksPageTest, AddingEachKindShowsItsSheetWithTheCreationValues) {
  const struct {
    const char* item;
    const char* caption;
    const char* sheet;
    std::map<std::string, QString> texts;
    std::vector<const char*> unchecked;
  } cases[] = {
      {"SetFullFontSize2", "Set font size", "AdvTabSheet1", {{"editSize2", "13"}}, {}},
      {"FindFontsizeandreplace2", "Find Size", "AdvTabSheet2",
       {{"editFindSize", "8"}, {"editFindSizeReplace", "10"}}, {}},
      {"ReplaceFont2", "Find Font", "AdvTabSheet3",
       {{"editFontName1", "Arial"}, {"editFontSize1", "10"}, {"editFontName2", "Arial"},
        {"editFontSize2", "8"}},
       {"checkBold1", "checkItalic1", "checkUnder1", "checkBold2", "checkItalic2", "checkUnder2"}},
      {"RemoveHighlighting1", "Remove highlighting", "AdvTabSheet7", {}, {}},
      {"WordCount2", "Word Count", "AdvTabSheet5", {}, {"checkIncludeEndFoot"}},
      {"LetterCount1", "Letter Count", "AdvTabSheet6", {}, {"checkIncludeSpaces"}},
      {"FindReplaceText1", "Find/Replace Text", "AdvTabSheet8",
       {{"editToFindText", ""}, {"editReplaceWithText", ""}}, {}},
      {"FindReplaceTextandFont1", "Find/Replace Text and Font", "AdvTabSheet9",
       {{"FontSizeSelector2", "0"}, {"FontSizeSelector3", "0"}, {"FontSelector2", ""},
        {"FontSelector3", ""}, {"editToFind2", ""}, {"editReplaceWith2", ""}},
       {"CheckBoxBold2", "CheckBoxItalic2", "CheckBoxunderline2", "CheckBoxBold3",
        "CheckBoxItalic3", "CheckBoxunderline3"}},
  };
  int count = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    AddFromMenu(c.item);
    ++count;
    ASSERT_EQ(List()->count(), count);
    EXPECT_EQ(List()->currentRow(), count - 1);
    EXPECT_TRUE(List()->item(count - 1)->isSelected());
    EXPECT_EQ(List()->item(count - 1)->text(), c.caption);
    EXPECT_EQ(ActiveSheet(), c.sheet);
    for (const auto& [control, text] : c.texts) EXPECT_EQ(Text(control.c_str()), text) << control;
    for (const char* box : c.unchecked) EXPECT_FALSE(Checked(box)) << box;
    EXPECT_TRUE(StartEnabled());
  }
  // Showing a task wrote nothing back into it.
  EXPECT_EQ(tasks.task(0).Size, 13.0f);
  EXPECT_EQ(tasks.task(0).NewSize, 8.0f);
  EXPECT_EQ(tasks.task(7).TextSize, 0.0f);
}

TEST_F(TasksPageTest, EditingWritesTheSelectedTaskOnly) {
  AddFromMenu("FindFontsizeandreplace2");
  AddFromMenu("FindFontsizeandreplace2");
  SelectRow(0);
  EXPECT_EQ(tasks.SelectedTask(), &tasks.task(0));
  TypeInto("editFindSizeReplace", "10.5");
  EXPECT_EQ(tasks.task(0).NewSize, 10.5f);
  EXPECT_EQ(tasks.task(1).NewSize, 10.0f);
  SelectRow(1);
  EXPECT_EQ(Text("editFindSizeReplace"), "10");
  SelectRow(0);
  EXPECT_EQ(Text("editFindSizeReplace"), "10.5");
  EXPECT_TRUE(dialogs.errors.isEmpty());

  TypeInto("editFindSize", "8.3");
  SelectRow(1);
  SelectRow(0);
  EXPECT_EQ(Text("editFindSize"), "8.30000019073486");
  EXPECT_EQ(tasks.task(0).Size, 8.3f);
}

TEST_F(TasksPageTest, DecimalsFollowTheLocaleSeparator) {
  struct LocaleGuard {
    LocaleGuard() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
  } german;
  AddFromMenu("SetFullFontSize2");
  TypeInto("editSize2", "10,5");
  EXPECT_EQ(tasks.task(0).Size, 10.5f);
  AddFromMenu("SetFullFontSize2");
  SelectRow(0);
  EXPECT_EQ(Text("editSize2"), "10,5");
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(TasksPageTest, ANonNumberShowsTheErrorAndKeepsTheSize) {
  AddFromMenu("ReplaceFont2");
  TypeInto("editFontSize1", "12x");
  EXPECT_EQ(dialogs.errors, QStringList{"'12x' is not a valid floating point value"});
  EXPECT_EQ(tasks.task(0).Size, 12.0f) << "the keystrokes before the letter were stored";
  EXPECT_EQ(Text("editFontSize1"), "12x") << "the text stays in the control";
}

TEST_F(TasksPageTest, EmptyTextIsNeverStored) {
  AddFromMenu("FindReplaceText1");
  TypeInto("editReplaceWithText", "abc");
  auto* edit = Find<QLineEdit>(&tasks, "editReplaceWithText");
  for (int i = 0; i < 3; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(tasks.task(0).ReplaceText, "a");

  TypeInto("editReplaceWithText", "xyz");
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(tasks.task(0).ReplaceText, "xyz");
  EXPECT_EQ(tasks.task(0).FindText, "");
}

TEST_F(TasksPageTest, TextsChecksAndWholeSizesOfTheTextAndFontSheet) {
  AddFromMenu("FindReplaceTextandFont1");
  TypeInto("editToFind2", "old");
  TypeInto("editReplaceWith2", "new");
  TypeInto("FontSelector3", "Courier New");
  TypeInto("FontSizeSelector2", "10.5");
  TypeInto("FontSizeSelector3", "11.5");
  ClickCheck("CheckBoxItalic3");
  const TActionTask& task = tasks.task(0);
  EXPECT_EQ(task.TextFind, "old");
  EXPECT_EQ(task.TextReplace, "new");
  EXPECT_EQ(task.NewTextFontName, "Courier New");
  EXPECT_EQ(task.TextSize, 10.0f) << "halves go to the even size";
  EXPECT_EQ(task.NewTextSize, 12.0f);
  EXPECT_TRUE(task.NewTextItalic);
  EXPECT_FALSE(task.TextItalic);
  Find<QComboBox>(&tasks, "FontSizeSelector2")->setCurrentIndex(4);  // picked from the list
  EXPECT_EQ(task.TextSize, 12.0f);
}

// The find options on both text sheets: unchecked for a new task, stored in the selected
// task only, and shown again when the task is selected.
TEST_F(TasksPageTest, FindOptionsOnBothTextSheets) {
  struct Case {
    const char* item;
    const char* sheet;
    const char* suffix;
  };
  for (const Case c : {Case{"FindReplaceText1", "AdvTabSheet8", "1"},
                       Case{"FindReplaceTextandFont1", "AdvTabSheet9", "2"}}) {
    SCOPED_TRACE(c.item);
    AddFromMenu(c.item);
    const int first = List()->count() - 1;
    EXPECT_EQ(ActiveSheet(), c.sheet);
    const std::string matchCase = std::string("checkMatchCase") + c.suffix;
    const std::string wholeWords = std::string("checkWholeWords") + c.suffix;
    const std::string everywhere = std::string("checkEverywhere") + c.suffix;
    EXPECT_EQ(Find<QCheckBox>(&tasks, everywhere.c_str())->text(),
              "Everywhere (headers, footers, notes, text boxes)");
    EXPECT_EQ(Find<QCheckBox>(&tasks, wholeWords.c_str())->text(), "Whole words only");
    EXPECT_EQ(Find<QCheckBox>(&tasks, matchCase.c_str())->text(), "Match case");
    for (const auto& name : {matchCase, wholeWords, everywhere}) EXPECT_FALSE(Checked(name.c_str()));
    ClickCheck(wholeWords.c_str());
    ClickCheck(everywhere.c_str());
    const TActionTask& task = tasks.task(first);
    EXPECT_FALSE(task.MatchCase);
    EXPECT_TRUE(task.WholeWords && task.Everywhere);
    AddFromMenu(c.item);  // a second task starts with the options off
    EXPECT_FALSE(Checked(wholeWords.c_str()));
    EXPECT_FALSE(tasks.task(first + 1).WholeWords);
    List()->setCurrentRow(first);
    EXPECT_TRUE(Checked(wholeWords.c_str()) && Checked(everywhere.c_str()));
    EXPECT_FALSE(Checked(matchCase.c_str()));
  }
}

TEST_F(TasksPageTest, AddFromListAddsOneTaskPerRowWithTheOptionsChosenOnce) {
  AddFromMenu("WordCount2");
  std::string rows = "Find,Replace\n";
  for (int i = 0; i < 200; ++i) rows += "old" + std::to_string(i) + ",new" + std::to_string(i) + "\n";
  const QString list = TempFile("list.csv", rows);
  dialogs.listNames = {list};
  dialogs.listOptions = {engine::ReplaceListOptions{false, true, true}};
  AddFromMenu("AddFromList1");
  ASSERT_EQ(List()->count(), 201);
  for (int i = 0; i < 200; ++i) {
    const TActionTask& t = tasks.task(i + 1);
    EXPECT_EQ(List()->item(i + 1)->text(), "Find/Replace Text");
    EXPECT_EQ(t.Kind, engine::tkReplaceText);
    EXPECT_EQ(t.FindText, "old" + std::to_string(i));
    EXPECT_EQ(t.ReplaceText, "new" + std::to_string(i));
    EXPECT_TRUE(!t.MatchCase && t.WholeWords && t.Everywhere);
  }
  // The last one is selected and shown.
  EXPECT_EQ(List()->currentRow(), 200);
  EXPECT_EQ(ActiveSheet(), "AdvTabSheet8");
  EXPECT_EQ(Text("editToFindText"), "old199");
  EXPECT_TRUE(Checked("checkWholeWords1"));
  EXPECT_TRUE(StartEnabled());
  EXPECT_TRUE(dialogs.errors.isEmpty());

  // Bad rows: reported by line, nothing added, no options asked.
  dialogs.listNames = {TempFile("bad.tsv", "a\tb\n\tc\nd\n")};
  AddFromMenu("AddFromList1");
  EXPECT_EQ(List()->count(), 201);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.errors[0], "Nothing was added from \"bad.tsv\":\nline 2: the find text is empty\n"
                               "line 3: 1 column, expected 2 (find text, replacement text)");

  // Cancelling the file or the options adds nothing.
  dialogs.listNames = {QString(), list};
  dialogs.listOptions = {std::nullopt};
  AddFromMenu("AddFromList1");
  AddFromMenu("AddFromList1");
  EXPECT_EQ(List()->count(), 201);
}

TEST_F(TasksPageTest, DeleteAsksAndOnNoKeepsTheTask) {
  AddFromMenu("WordCount2");
  dialogs.confirmAnswers = {false};
  Delete();
  EXPECT_EQ(dialogs.confirmations, QStringList{"Are you sure to delete selected task ?"});
  EXPECT_EQ(List()->count(), 1);
  EXPECT_TRUE(StartEnabled());

  dialogs.confirmAnswers = {true};
  Delete();
  EXPECT_EQ(List()->count(), 0);
  EXPECT_FALSE(StartEnabled());
}

TEST_F(TasksPageTest, DeleteWithoutSelectionAsksNothing) {
  Delete();
  EXPECT_TRUE(dialogs.confirmations.isEmpty());
  AddFromMenu("WordCount2");
  List()->clearSelection();
  Delete();
  EXPECT_TRUE(dialogs.confirmations.isEmpty());
  EXPECT_EQ(List()->count(), 1);
}

TEST_F(TasksPageTest, DeletingTheFirstOfThreeKeepsTheOrderAndSelectsNothing) {
  AddFromMenu("SetFullFontSize2");
  AddFromMenu("WordCount2");
  AddFromMenu("LetterCount1");
  SelectRow(0);
  dialogs.confirmAnswers = {true};
  Delete();
  ASSERT_EQ(tasks.taskCount(), 2);
  EXPECT_EQ(tasks.task(0).Kind, engine::tkWordCount);
  EXPECT_EQ(tasks.task(1).Kind, engine::tkLetterCount);
  EXPECT_EQ(tasks.SelectedTask(), nullptr);
  EXPECT_EQ(ActiveSheet(), "AdvTabSheet1") << "the sheet stays as it was";
  EXPECT_EQ(Text("editSize2"), "13") << "and keeps showing the deleted task";

  // Edits made now change no task, not even the next one.
  ClickCheck("checkIncludeEndFoot");
  EXPECT_TRUE(Checked("checkIncludeEndFoot"));
  TypeInto("editSize2", "20");
  EXPECT_FALSE(tasks.task(0).IncludeNotes);
  EXPECT_TRUE(StartEnabled());
}

TEST_F(TasksPageTest, EscapeInTheRealConfirmationBoxAnswersNo) {
  AddFromMenu("RemoveHighlighting1");
  dialogs.realConfirm = true;
  QString caption;
  bool yesIsDefault = false;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    caption = box->windowTitle();
    icon = box->icon();
    yesIsDefault = static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::Yes);
    QTest::keyClick(box, Qt::Key_Escape);
  });
  Delete();
  EXPECT_EQ(caption, "Confirm");
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_TRUE(yesIsDefault);
  EXPECT_EQ(List()->count(), 1);
  EXPECT_TRUE(StartEnabled());
}

TEST_F(TasksPageTest, ClickWithNoSelectionAsksForThisPage) {
  AddFromMenu("WordCount2");
  EXPECT_EQ(taskPageShown, 0);
  List()->clearSelection();
  EXPECT_EQ(taskPageShown, 1);
}

}  // namespace
}  // namespace plenwick::testing
