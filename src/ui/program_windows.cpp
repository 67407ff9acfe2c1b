#include "ui/program_windows.h"

namespace plenwick::ui {

ProgramWindows CreateProgramWindows() {
  ProgramWindows windows;
  windows.formMain = std::make_unique<TformMain>();
  windows.frmWaitDlg = new TfrmWaitDlg(windows.formMain.get());
  windows.formMain->SetWaitDialog(windows.frmWaitDlg);
  return windows;
}

}  // namespace plenwick::ui
