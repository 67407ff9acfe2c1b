#pragma once
// Ends an office whose call does not come back in time. UNO calls have no time-out of
// their own; ending the office's process group turns a hung call into an exception.

#include <signal.h>

#include "util/deadline_watchdog.h"

namespace plenwick::office {

class OfficeWatchdog {
 public:
  using Clock = util::DeadlineWatchdog::Clock;

  // Until Disarm, the process group `pid` is killed once `deadline` has passed.
  void Arm(int pid, Clock::time_point deadline) {
    watchdog_.Arm(deadline, [pid] {
      if (pid > 0) kill(-pid, SIGKILL);
    });
  }
  // Returns true when the group was killed since Arm.
  bool Disarm() { return watchdog_.Disarm(); }

 private:
  util::DeadlineWatchdog watchdog_;
};

}  // namespace plenwick::office
