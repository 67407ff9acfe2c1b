#pragma once
// Ends a Word whose call does not come back in time. A COM call into a hung Word never
// returns by itself; ending Word's process turns it into a failed call.

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "com/server_process.h"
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
  // For the start of a Word, whose process is not known until the object is created:
  // once `deadline` has passed, the one process of `image` that is not among `before` is
  // terminated, as that is the one started for the object. None is ended when there are
  // none or several (one of them may be the user's).
  void ArmStart(std::wstring image, std::vector<DWORD> before, Clock::time_point deadline) {
    watchdog_.Arm(deadline, [image = std::move(image), before = std::move(before)] {
      std::vector<DWORD> started;
      for (DWORD id : ProcessesNamed(image)) {
        if (std::find(before.begin(), before.end(), id) == before.end()) started.push_back(id);
      }
      if (started.size() != 1) return;
      if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, started.front())) {
        TerminateProcess(process, 1);
        CloseHandle(process);
      }
    });
  }
  // Returns true when the process was terminated since Arm (or the deadline of ArmStart
  // passed).
  bool Disarm() { return watchdog_.Disarm(); }

 private:
  util::DeadlineWatchdog watchdog_;
};

}  // namespace plenwick::com
