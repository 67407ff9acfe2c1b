#include "com/busy_filter.h"

#include "com/com_object.h"

namespace plenwick::com {

namespace {

// Long enough for Word to get on with what keeps it busy, short enough to notice soon.
constexpr long kRetryDelayMs = 100;

class BusyMessageFilter : public ComObject<IMessageFilter> {
 public:
  explicit BusyMessageFilter(const RetryPolicy& policy)
      : ComObject(IID_IMessageFilter), policy_(policy) {}

  // Calls into this program (none are expected) are taken as they come.
  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) override {
    return SERVERCALL_ISHANDLED;
  }
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD tickCount, DWORD rejectType) override {
    if (rejectType != SERVERCALL_RETRYLATER && rejectType != SERVERCALL_REJECTED) {
      return static_cast<DWORD>(-1);
    }
    return static_cast<DWORD>(policy_.Delay(tickCount));
  }
  // Window messages that arrive while Word works are left to the default handling: the
  // run processes no window messages of its own.
  DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override {
    return PENDINGMSG_WAITDEFPROCESS;
  }

 private:
  RetryPolicy policy_;
};

}  // namespace

bool IsRejection(uint32_t code) {
  return code == static_cast<uint32_t>(RPC_E_CALL_REJECTED) ||
         code == static_cast<uint32_t>(RPC_E_SERVERCALL_RETRYLATER);
}

long RetryPolicy::Delay(DWORD elapsedMs) const {
  return elapsedMs >= limitMs_ ? -1 : kRetryDelayMs;
}

ScopedMessageFilter::ScopedMessageFilter(const RetryPolicy& policy)
    : filter_(new BusyMessageFilter(policy)) {
  registered_ = SUCCEEDED(CoRegisterMessageFilter(filter_, &previous_));
  if (!registered_) previous_ = nullptr;
}

ScopedMessageFilter::~ScopedMessageFilter() {
  if (registered_) {
    IMessageFilter* ours = nullptr;
    CoRegisterMessageFilter(previous_, &ours);
    if (ours) ours->Release();
    if (previous_) previous_->Release();
  }
  filter_->Release();
}

}  // namespace plenwick::com
