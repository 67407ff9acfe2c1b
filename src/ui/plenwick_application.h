#pragma once
// The application object: sets the title from the program file's name. The program's
// handlers guard themselves (RunGuarded); an error that still reaches the event loop is
// shown here in the standard error box as a last resort, and the program goes on.

#include <QApplication>

namespace plenwick::ui {

class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

};

}  // namespace plenwick::ui
