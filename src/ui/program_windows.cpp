#include "ui/program_windows.h"

#include "ui/control_tips.h"
#include "ui/keyboard_access.h"

namespace plenwick::ui {

ProgramWindows CreateProgramWindows() {
  ProgramWindows windows;
  windows.formMain = std::make_unique<TformMain>();
  windows.frmWaitDlg = new TfrmWaitDlg(windows.formMain.get());
  windows.formMain->SetWaitDialog(windows.frmWaitDlg);
  AddPageKeys(*windows.formMain, *windows.formMain->Pager());
  NameControlsForAssistiveTools(*windows.formMain);
  GiveControlsTheirTips(*windows.formMain);  // the wait dialog is the window's child
  return windows;
}

}  // namespace plenwick::ui
