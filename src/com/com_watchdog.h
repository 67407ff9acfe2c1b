#pragma once
// Ends a Word whose call does not come back in time. A COM call into a hung Word never
// returns by itself; ending Word's process turns it into a failed call.

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace plenwick::com {

class ComWatchdog {
 public:
  using Clock = std::chrono::steady_clock;

  ComWatchdog();
  ~ComWatchdog();
  ComWatchdog(const ComWatchdog&) = delete;
  ComWatchdog& operator=(const ComWatchdog&) = delete;

  // Until Disarm, the process is terminated once `deadline` has passed. The handle must
  // stay open until Disarm.
  void Arm(HANDLE process, Clock::time_point deadline);
  // Returns true when the process was terminated since Arm.
  bool Disarm();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool armed_ = false;
  bool fired_ = false;
  HANDLE process_ = nullptr;
  Clock::time_point deadline_;
  std::thread thread_;
};

}  // namespace plenwick::com
