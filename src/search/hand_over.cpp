#include "search/hand_over.h"

#include <QMetaObject>

namespace plenwick::search {

std::shared_ptr<HandOver> HandOver::Create(QObject* receiver,
                                           std::function<void(std::exception_ptr)> onError) {
  return std::shared_ptr<HandOver>(new HandOver(receiver, std::move(onError)));
}

bool HandOver::Deliver(std::function<void()> call) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (halted_ || failed_) return false;
  const uint64_t ticket = ++posted_;
  // Posted under the lock: the receiver halts under the same lock before it is
  // destroyed, so it is alive while the call is queued to it.
  QMetaObject::invokeMethod(
      receiver_, [self = shared_from_this(), call = std::move(call), ticket] { self->Serve(call, ticket); },
      Qt::QueuedConnection);
  // A halted worker still waits for a call that is running, since the call reads the
  // worker's own fields; a call not yet begun will never begin.
  served_.wait(lock, [&] { return done_ >= ticket || (halted_ && !running_); });
  return !halted_ && !failed_;
}

void HandOver::Serve(const std::function<void()>& call, uint64_t ticket) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (halted_) {
      done_ = ticket;
      return;
    }
    running_ = true;
  }
  try {
    call();
  } catch (...) {
    // The walk ends here; the error itself goes on to whoever shows it.
    Finish(ticket, true);
    if (!onError_) throw;
    onError_(std::current_exception());
    return;
  }
  Finish(ticket, false);
}

void HandOver::Finish(uint64_t ticket, bool failed) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = ticket;
    running_ = false;
    failed_ = failed_ || failed;
  }
  served_.notify_all();
}

void HandOver::Halt() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    halted_ = true;
  }
  served_.notify_all();
}

bool HandOver::Halted() const {
  // Asked between every two entries of a walk: no lock.
  return halted_.load(std::memory_order_acquire);
}

}  // namespace plenwick::search
