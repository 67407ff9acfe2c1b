#pragma once

#include <QObject>

namespace plenwick::testing {

class WidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void openingWithNoProgramForItRaisesAnError();
  void everyLookKeepsItsTextReadable();
  void focusedGlowButtonIsMarkedInEveryLook();
  void applicationTitle_data();
  void applicationTitle();
  void errorBoxText_data();
  void errorBoxText();
  void confirmBoxDefaultsToYesAndEscapeAnswersNo();
  void busyIndicatorSpinsOnlyWhileEnabled();
  void glowButtonOpensItsMenuFromTheWholeFace();
  void anchorsKeepEdgesAtTheirDistance();
};

}  // namespace plenwick::testing
