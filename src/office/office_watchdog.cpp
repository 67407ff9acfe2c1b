#include "office/office_watchdog.h"

#include <signal.h>

namespace plenwick::office {

OfficeWatchdog::OfficeWatchdog() : thread_([this] { Run(); }) {}

OfficeWatchdog::~OfficeWatchdog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void OfficeWatchdog::Arm(int pid, Clock::time_point deadline) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = true;
    fired_ = false;
    pid_ = pid;
    deadline_ = deadline;
  }
  wake_.notify_all();
}

bool OfficeWatchdog::Disarm() {
  std::lock_guard<std::mutex> lock(mutex_);
  armed_ = false;
  return fired_;
}

void OfficeWatchdog::Run() {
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
    if (pid_ > 0) kill(-pid_, SIGKILL);
    fired_ = true;
    armed_ = false;
  }
}

}  // namespace plenwick::office
