#pragma once

#include <QObject>

#include "window_fixture.h"

namespace plenwick::testing {

class MainWindowTest : public QObject, public WindowFixture {
  Q_OBJECT

 private slots:
  void init() { OpenWindow(); }
  void cleanup() { CloseWindow(); }

  void startsOnOverviewInTheDesignState();
  void everyControlHasItsDesignName();
  void captionFollowsTheActivePage();
  void blankTabsCannotBeSelected();
  void draggedTabTakesTheDropPosition();
  void pickingTheCurrentLookRestylesNothing();
  void lookListMapsToStyleNumbers_data();
  void lookListMapsToStyleNumbers();
  void helpAndWebsiteOpenTheHelpPage();
  void closeAndTopBandCloseBothCloseTheWindow();
  void errorLeavingAHandlerShowsTheStandardBox();
  void pageContentFollowsTheWindowSize();
  void settingsAreRememberedButNeverThePassword();
  void excludeBoxIsRememberedAlsoWhenCleared();
  void everyControlHasAnAccessibleName();
  void everyControlThatDoesSomethingHasATooltip();
  void keyboardAloneWalksThePagesAndReachesEveryButton();
  void damagedSettingsGiveTheDesignState();
  void forgetRememberedSettingsStartsAfresh();
  void helpSaysWhatIsRememberedAndWhatIsCounted();
};

}  // namespace plenwick::testing
