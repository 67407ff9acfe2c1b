// Plenwick: the program entry. The window starts in its design state, then takes the
// choices remembered from the last session (never the password), and remembers them
// again when the program ends.

#include <QSettings>
#include <exception>

#include "providers/register_providers.h"
#include "ui/pages/tasks_page.h"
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
  plenwick::ui::TasksPage& tasks = *windows.formMain->Tasks();
  const plenwick::ui::TaskListAccess taskList{
      [&tasks] { return tasks.TaskListJson(); },
      [&tasks](const QByteArray& json) {
        try {
          tasks.LoadTaskListJson(json);
          return true;
        } catch (const std::exception&) {
          return false;  // a list that no longer reads starts the window with none
        }
      }};
  plenwick::ui::SettingsMemory memory(*windows.formMain, settings, taskList);
  memory.Restore();
  windows.formMain->SetSettingsMemory(&memory);  // "Forget remembered settings"
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] { memory.Remember(); });
  windows.formMain->show();
  return app.exec();
}
