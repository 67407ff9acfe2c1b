#pragma once
// Ends an office whose call does not come back in time. UNO calls have no time-out of
// their own; ending the office's process group turns a hung call into an exception.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace plenwick::office {

class OfficeWatchdog {
 public:
  using Clock = std::chrono::steady_clock;

  OfficeWatchdog();
  ~OfficeWatchdog();
  OfficeWatchdog(const OfficeWatchdog&) = delete;
  OfficeWatchdog& operator=(const OfficeWatchdog&) = delete;

  // Until Disarm, the process group `pid` is killed once `deadline` has passed.
  void Arm(int pid, Clock::time_point deadline);
  // Returns true when the group was killed since Arm.
  bool Disarm();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool armed_ = false;
  bool fired_ = false;
  int pid_ = 0;
  Clock::time_point deadline_;
  std::thread thread_;
};

}  // namespace plenwick::office
