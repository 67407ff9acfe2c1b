// Plenwick: the program entry. Reads no arguments and stores nothing: every start
// begins in the window's design state.

#include "ui/plenwick_application.h"
#include "ui/program_windows.h"

int main(int argc, char** argv) {
  plenwick::ui::TApplication app(argc, argv);
  plenwick::ui::ProgramWindows windows = plenwick::ui::CreateProgramWindows();
  windows.formMain->show();
  return app.exec();
}
