#include "util/deadline_watchdog.h"

namespace plenwick::util {

DeadlineWatchdog::DeadlineWatchdog() : thread_([this] { Run(); }) {}

DeadlineWatchdog::~DeadlineWatchdog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void DeadlineWatchdog::Arm(Clock::time_point deadline, std::function<void()> onExpiry) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = true;
    fired_ = false;
    onExpiry_ = std::move(onExpiry);
    deadline_ = deadline;
  }
  wake_.notify_all();
}

bool DeadlineWatchdog::Disarm() {
  std::lock_guard<std::mutex> lock(mutex_);
  armed_ = false;
  return fired_;
}

void DeadlineWatchdog::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    if (!armed_) {
      wake_.wait(lock);
      continue;
    }
    if (Clock::now() < deadline_) {
      wake_.wait_until(lock, deadline_);
      continue;
    }
    if (onExpiry_) onExpiry_();
    fired_ = true;
    armed_ = false;
  }
}

}  // namespace plenwick::util
