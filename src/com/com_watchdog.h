#pragma once
// Ends a Word whose call does not come back in time. A COM call into a hung Word never
// returns by itself; ending Word's process turns it into a failed call.

#include <windows.h>

#include "util/deadline_watchdog.h"

namespace plenwick::com {

class ComWatchdog {
 public:
  using Clock = util::DeadlineWatchdog::Clock;

  // Until Disarm, the process is terminated once `deadline` has passed. The handle must
  // stay open until Disarm.
  void Arm(HANDLE process, Clock::time_point deadline) {
    watchdog_.Arm(deadline, [process] {
      if (process) TerminateProcess(process, 1);
    });
  }
  // Returns true when the process was terminated since Arm.
  bool Disarm() { return watchdog_.Disarm(); }

 private:
  util::DeadlineWatchdog watchdog_;
};

}  // namespace plenwick::com
