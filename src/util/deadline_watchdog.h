#pragma once
// Runs an action once a deadline passes, unless disarmed first: the guard for calls into
// another program that has no time-out of its own (the office over UNO, Word over COM).
// The action ends that program, which turns the hung call into a failed one.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace plenwick::util {

class DeadlineWatchdog {
 public:
  using Clock = std::chrono::steady_clock;

  DeadlineWatchdog();
  ~DeadlineWatchdog();
  DeadlineWatchdog(const DeadlineWatchdog&) = delete;
  DeadlineWatchdog& operator=(const DeadlineWatchdog&) = delete;

  // Until Disarm, `onExpiry` runs once `deadline` has passed (on the watchdog's thread).
  void Arm(Clock::time_point deadline, std::function<void()> onExpiry);
  // Returns true when the action ran since Arm.
  bool Disarm();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool armed_ = false;
  bool fired_ = false;
  std::function<void()> onExpiry_;
  Clock::time_point deadline_;
  std::thread thread_;
};

}  // namespace plenwick::util
