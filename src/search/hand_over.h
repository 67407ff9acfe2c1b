#pragma once
// The meeting point of one search worker and the thread that owns its component. The
// worker posts each call to the receiver's thread and blocks until the call has been
// served there, or until the search is halted. Halting is final: from the moment Halt()
// returns no call of this worker runs any more, even one that was posted already, and
// a waiting worker wakes and leaves.

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace plenwick::search {

class HandOver : public std::enable_shared_from_this<HandOver> {
 public:
  // Calls run on the thread of `receiver`; a call still queued when the receiver is
  // destroyed is dropped, so the receiver must Halt() before it goes. An error raised
  // by a call goes to `onError` (rethrown when there is none).
  static std::shared_ptr<HandOver> Create(QObject* receiver,
                                          std::function<void(std::exception_ptr)> onError = {});

  // Worker side. Runs `call` on the receiver's thread and waits for it. False when
  // halted (the call may not have run) or when the call raised an error.
  bool Deliver(std::function<void()> call);

  // Receiver side.
  void Halt();
  bool Halted() const;

 private:
  HandOver(QObject* receiver, std::function<void(std::exception_ptr)> onError)
      : receiver_(receiver), onError_(std::move(onError)) {}
  void Serve(const std::function<void()>& call, uint64_t ticket);
  void Finish(uint64_t ticket, bool failed);

  QObject* receiver_;
  std::function<void(std::exception_ptr)> onError_;
  mutable std::mutex mutex_;
  std::condition_variable served_;
  std::atomic<bool> halted_{false};  // written under mutex_; read without it by Halted()
  bool running_ = false;  // a call is executing on the receiver's thread
  bool failed_ = false;
  uint64_t posted_ = 0;
  uint64_t done_ = 0;
};

}  // namespace plenwick::search
