#include "ui/control_tips.h"

#include <QWidget>

namespace plenwick::ui {

namespace {

struct ControlTip {
  const char* control;
  const char* tip;
};

constexpr ControlTip kControlTips[] = {
    // The frame.
    {"buttonMinimize", "Minimize the window"},
    {"buttonClose", "Close the program"},
    {"AdvGlowButton2", "Open the help page"},
    {"AdvGlowButton1", "Close the program"},
    {"LMDComboBox1", "The colours of every window of the program"},
    // "1.Select Source" and the wait dialog.
    {"editSourcePath", "The folder that holds the documents. Enter searches it."},
    {"buttonBrowse", "Choose the source folder, then search it"},
    {"editFilter",
     "Which file names are listed: a pattern such as *.docx, or several separated by \";\". "
     "Enter searches."},
    {"editExclude",
     "File names kept out of the search, several separated by \";\" (old_* keeps out the "
     "backups of earlier runs). Enter searches."},
    {"editPassword",
     "The password that opens protected documents. Every processed document is saved with it."},
    {"checkboxSubFolder", "Also search every folder below the source folder"},
    {"checkboxAppend",
     "Keep the documents already listed and add only new ones; unticked, every search starts "
     "a fresh list"},
    {"buttonSearch",
     "List the documents of the source folder that match the filter (Enter in Source Folder, "
     "Filter or Exclude)"},
    {"buttonCheckAll", "Tick every document of the list: all of them are processed"},
    {"buttonUnCheckAll", "Untick every document of the list"},
    {"buttonOpen",
     "Open the selected document with the program the system has for it (also a double click "
     "or Enter on a row)"},
    {"buttonClear", "Remove every document from the list, after asking (the files stay as they are)"},
    {"AdvGlowButton4", "Stop the search; nothing it found is added to the list"},
    // "2.Word Tasks".
    {"AdvGlowButton7", "Add a task at the end of the list; the tasks run in the order of the list"},
    {"AdvGlowButton8", "Delete the selected task, after asking"},
    {"buttonOpenTasks", "Replace the task list by one read from a task-list file, after asking"},
    {"buttonSaveTasks", "Save the task list to a file (plenwick-batch --tasks runs it)"},
    {"editSize2", "The size all text is given, in points"},
    {"editFindSize", "The font size to find, in points"},
    {"editFindSizeReplace", "The size text of the found size is given, in points"},
    {"editFontName1", "The name of the font to find"},
    {"editFontSize1", "The size of the font to find, in points"},
    {"checkBold1", "Ticked: the text to find is bold; unticked: it is not"},
    {"checkItalic1", "Ticked: the text to find is italic; unticked: it is not"},
    {"checkUnder1", "Ticked: the text to find is underlined; unticked: it is not"},
    {"editFontName2", "The name of the font the found text is given"},
    {"editFontSize2", "The size the found text is given, in points"},
    {"checkBold2", "The found text is made bold (ticked) or not bold (unticked)"},
    {"checkItalic2", "The found text is made italic (ticked) or not italic (unticked)"},
    {"checkUnder2", "The found text is underlined (ticked) or not underlined (unticked)"},
    {"checkIncludeEndFoot", "Also count the words of footnotes and endnotes"},
    {"checkIncludeSpaces", "Count spaces as letters too"},
    {"editToFindText", "The text to find; a task without one does not run"},
    {"editReplaceWithText", "The text put in place of every match; empty removes the matches"},
    {"FontSelector2", "The name of the font the text to find is in"},
    {"FontSizeSelector2", "The size of the font the text to find is in, in points"},
    {"CheckBoxBold2", "Ticked: the text to find is bold; unticked: it is not"},
    {"CheckBoxItalic2", "Ticked: the text to find is italic; unticked: it is not"},
    {"CheckBoxunderline2", "Ticked: the text to find is underlined; unticked: it is not"},
    {"editToFind2", "The text to find in that font"},
    {"FontSelector3", "The name of the font the replacement is given"},
    {"FontSizeSelector3", "The size the replacement is given, in points"},
    {"CheckBoxBold3", "The replacement is bold (ticked) or not bold (unticked)"},
    {"CheckBoxItalic3", "The replacement is italic (ticked) or not italic (unticked)"},
    {"CheckBoxunderline3", "The replacement is underlined (ticked) or not underlined (unticked)"},
    {"editReplaceWith2", "The text put in place of every match"},
    {"checkMatchCase1", "A match must have the same capital and small letters as the text to find"},
    {"checkMatchCase2", "A match must have the same capital and small letters as the text to find"},
    {"checkWholeWords1", "A match counts only where it is not part of a longer word"},
    {"checkWildcards1", "Find with Word's wildcards (? * [a-z] @ {n} < > and groups); Match case and Whole words do not apply"},
    {"checkWildcards2", "Find with Word's wildcards (? * [a-z] @ {n} < > and groups); Match case and Whole words do not apply"},
    {"checkWholeWords2", "A match counts only where it is not part of a longer word"},
    {"checkEverywhere1",
     "Also replace in headers, footers, footnotes, endnotes, comments and text boxes"},
    {"checkEverywhere2",
     "Also replace in headers, footers, footnotes, endnotes, comments and text boxes"},
    // "3.Process".
    {"buttonStop", "Stop the run after the documents being processed; the others stay as they are"},
    {"checkboxBackup",
     "Keep a copy of each document the run saves, named old_ and its name, in its folder"},
    // "4. Log".
    {"checkWordWrap", "Wrap the report's long lines at the edge of the page"},
    {"AdvGlowButton10", "Save the report as a rich-text (.rtf) file"},
    {"buttonSaveCsv", "Save one row per document, with the changes of each task, for a spreadsheet"},
    {"buttonEarlierRuns", "Show the report of an earlier run, and undo it from its backups"},
    {"buttonUndoRun", "Put back each document the run shown saved, from the backup it made"},
};

}  // namespace

void GiveControlsTheirTips(QWidget& root) {
  for (const ControlTip& entry : kControlTips) {
    for (QWidget* control : root.findChildren<QWidget*>(QString::fromLatin1(entry.control))) {
      if (control->toolTip().isEmpty()) control->setToolTip(QString::fromUtf8(entry.tip));
    }
  }
}

}  // namespace plenwick::ui
