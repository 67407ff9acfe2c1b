#pragma once
// The program's windows in their order of creation: the main window first, then the
// hidden search wait dialog.

#include <memory>

#include "ui/main_window.h"
#include "ui/wait_dlg.h"

namespace plenwick::ui {

struct ProgramWindows {
  std::unique_ptr<TformMain> formMain;
  TfrmWaitDlg* frmWaitDlg = nullptr;  // owned by formMain
};

ProgramWindows CreateProgramWindows();

}  // namespace plenwick::ui
