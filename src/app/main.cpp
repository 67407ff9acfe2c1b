// Plenwick: the program entry. Reads no arguments and stores nothing: every start
// begins in the window's design state.

#include "providers/register_providers.h"
#include "ui/plenwick_application.h"
#include "ui/program_windows.h"
#include "util/corvel_strings.h"

int main(int argc, char** argv) {
  // The report's column alignment, shared, lives from here to the end of the program.
  plenwick::util::SharedCorvelStrings();
  // Whatever serves "Word.Application" in this build; without one a run ends in the
  // standard error box naming what was tried.
  plenwick::providers::RegisterDefaultProviders();
  plenwick::ui::TApplication app(argc, argv);
  plenwick::ui::ProgramWindows windows = plenwick::ui::CreateProgramWindows();
  windows.formMain->show();
  return app.exec();
}
