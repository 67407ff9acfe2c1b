#include "util/deadline_watchdog.h"

#include <algorithm>

namespace plenwick::util {

namespace {

constexpr std::chrono::milliseconds kSlice{200};

}  // namespace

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
    // Never a wait without an end, nor one longer than a slice: the state is looked at
    // again after each, so a wake-up that is lost or late, or a wait the library measures
    // on a wall clock that is set back, delays the action by one slice at most.
    const auto now = Clock::now();
    if (!armed_ || now < deadline_) {
      wake_.wait_until(lock, armed_ ? std::min(deadline_, now + kSlice) : now + kSlice);
      continue;
    }
    if (onExpiry_) onExpiry_();
    fired_ = true;
    armed_ = false;
  }
}

}  // namespace plenwick::util
