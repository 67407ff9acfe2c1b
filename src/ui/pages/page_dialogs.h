#pragma once
// Every modal box the pages show goes through here. The base class hands each one to
// the program's own seams (message boxes, save dialog), which tests can answer in
// advance; a subclass may answer them itself.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "engine/replace_list.h"
#include "ui/widgets/message_boxes.h"  // ErrorBoxText, the standard error box's text

class QWidget;

namespace plenwick::ui {

class PageDialogs {
 public:
  virtual ~PageDialogs() = default;
  // Box "Confirm" with a question icon, Yes (default) and No; Esc answers No.
  virtual bool Confirm(QWidget* parent, const QString& text);
  // The same box without waiting for the answer: the caller's loop goes on while it is
  // open, and `answered` gets true on Yes.
  virtual void ConfirmLater(QWidget* parent, const QString& text, std::function<void(bool)> answered);
  // A plain box with OK and the application's title.
  virtual void Inform(QWidget* parent, const QString& text);
  // The application's standard error box: its title, the text (see ErrorBoxText), an
  // error icon and OK.
  virtual void ShowError(QWidget* parent, const QString& text);
  // The save dialog with `filter`, no default extension and no overwrite prompt; an
  // empty name when the user cancels.
  virtual QString SaveFileName(QWidget* parent, const QString& filter);
  // The open dialog with `filter`; an empty name when the user cancels.
  virtual QString OpenFileName(QWidget* parent, const QString& filter);
  // The open dialog for a replacement list; an empty name when the user cancels.
  virtual QString ReplaceListFileName(QWidget* parent);
  // The options for every task of a replacement list; false when the user cancels.
  virtual bool ReplaceListOptions(QWidget* parent, engine::ReplaceListOptions& options);
  // The list of earlier runs, one line each (`descriptions`), newest first; the index of
  // the run picked, or -1 when the user cancels.
  virtual int ChooseEarlierRun(QWidget* parent, const std::vector<std::string>& descriptions);
};

}  // namespace plenwick::ui
