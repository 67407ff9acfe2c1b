// Plenwick: the program entry. The window starts in its design state, then takes the
// choices remembered from the last session (never the password), and remembers them
// again when the program ends.

#include <QSettings>

#include "providers/register_providers.h"
#include "ui/plenwick_application.h"
#include "ui/program_windows.h"
#include "ui/remembered_settings.h"
#include "util/corvel_strings.h"

int main(int argc, char** argv) {
  // The report's column alignment, shared, lives from here to the end of the program.
  plenwick::util::SharedCorvelStrings();
  // Whatever serves "Word.Application" in this build; without one a run ends in the
  // standard error box naming what was tried.
  plenwick::providers::RegisterDefaultProviders();
  plenwick::ui::TApplication app(argc, argv);
  QCoreApplication::setOrganizationName("Plenwick");
  plenwick::ui::ProgramWindows windows = plenwick::ui::CreateProgramWindows();
  // The platform's usual place: ~/.config/Plenwick/ on Linux, the registry on Windows.
  QSettings settings;
  plenwick::ui::RestoreSettings(*windows.formMain, settings);
  QObject::connect(&app, &QCoreApplication::aboutToQuit,
                   [&] { plenwick::ui::RememberSettings(*windows.formMain, settings); });
  windows.formMain->show();
  return app.exec();
}
