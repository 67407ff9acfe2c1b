#include "ui/widgets/guarded.h"

#include <QApplication>

#include <exception>

#include "ui/widgets/message_boxes.h"

namespace plenwick::ui {

void RunGuarded(const std::function<void()>& handler) {
  QString text;
  try {
    handler();
    return;
  } catch (const std::exception& error) {
    text = QString::fromUtf8(error.what());
  } catch (...) {
    text = "Unknown error";
  }
  MessageBoxes::Error(QApplication::activeWindow(), text);
}

}  // namespace plenwick::ui
