#include "com/com_watchdog.h"

namespace plenwick::com {

ComWatchdog::ComWatchdog() : thread_([this] { Run(); }) {}

ComWatchdog::~ComWatchdog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ComWatchdog::Arm(HANDLE process, Clock::time_point deadline) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = true;
    fired_ = false;
    process_ = process;
    deadline_ = deadline;
  }
  wake_.notify_all();
}

bool ComWatchdog::Disarm() {
  std::lock_guard<std::mutex> lock(mutex_);
  armed_ = false;
  return fired_;
}

void ComWatchdog::Run() {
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
    if (process_) TerminateProcess(process_, 1);
    fired_ = true;
    armed_ = false;
  }
}

}  // namespace plenwick::com
