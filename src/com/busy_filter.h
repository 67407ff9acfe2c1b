#pragma once
// Word answers calls it cannot take now (it is busy, or shows a dialog) by rejecting them.
// One policy says how long the run keeps asking: the message filter registered on the
// run's thread follows it when COM consults the filter, and the session follows the same
// policy for a rejection that reaches the caller without a retry (COM implementations
// that do not consult the filter).

#include <windows.h>
#include <objbase.h>

#include <cstdint>

namespace plenwick::com {

// RPC_E_CALL_REJECTED or RPC_E_SERVERCALL_RETRYLATER.
bool IsRejection(uint32_t code);

class RetryPolicy {
 public:
  explicit RetryPolicy(int busySeconds) : limitMs_(static_cast<DWORD>(busySeconds) * 1000) {}
  // Milliseconds to wait before asking again, `elapsedMs` after the first attempt; -1
  // once the limit has passed.
  long Delay(DWORD elapsedMs) const;
  int seconds() const { return static_cast<int>(limitMs_ / 1000); }

 private:
  DWORD limitMs_;
};

// Registers a message filter following `policy` on the calling thread (a single-threaded
// apartment) for the lifetime of this object, and puts the previous filter back after.
class ScopedMessageFilter {
 public:
  explicit ScopedMessageFilter(const RetryPolicy& policy);
  ~ScopedMessageFilter();
  ScopedMessageFilter(const ScopedMessageFilter&) = delete;
  ScopedMessageFilter& operator=(const ScopedMessageFilter&) = delete;

  bool registered() const { return registered_; }

 private:
  IMessageFilter* filter_ = nullptr;
  IMessageFilter* previous_ = nullptr;
  bool registered_ = false;
};

}  // namespace plenwick::com
