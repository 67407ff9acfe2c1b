#include "com/word_session.h"

#include <objbase.h>

#include <algorithm>

#include "automation/automation_error.h"
#include "com/com_dispatch.h"
#include "com/com_error.h"
#include "com/com_strings.h"

namespace plenwick::com {

using automation::AutomationError;
using automation::CallArgs;
using automation::CallKind;
using automation::Variant;

namespace {

std::string Seconds(int seconds) {
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

}  // namespace

WordSession::WordSession(std::string progId, ComOptions options)
    : progId_(std::move(progId)), options_(options), policy_(options.busySeconds) {}

WordSession::~WordSession() { Stop(false); }

void WordSession::Start() {
  Stop(false);
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(Widen(progId_).c_str(), &clsid);
  if (FAILED(hr)) ThrowComError("CreateOleObject", hr);
  // Word serves one client per process: creating the object starts a Word of its own,
  // the one process of Word's executable that was not there before.
  const std::wstring image = LocalServerImage(clsid);
  const std::vector<DWORD> before = image.empty() ? std::vector<DWORD>() : ProcessesNamed(image);
  // A Word that hangs while it starts would hold the creation forever: its process is
  // ended at the single-call limit, found by the same rule as below.
  if (!image.empty()) {
    watchdog_.ArmStart(image, before, Clock::now() + std::chrono::seconds(options_.callSeconds));
  }
  IDispatch* dispatch = nullptr;
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                        reinterpret_cast<void**>(&dispatch));
  if (!image.empty() && watchdog_.Disarm()) {
    if (SUCCEEDED(hr)) dispatch->Release();
    throw AutomationError("CreateOleObject",
                          "Microsoft Word did not start within " +
                              Seconds(options_.callSeconds) + "; it was ended",
                          static_cast<uint32_t>(RPC_E_TIMEOUT));
  }
  if (FAILED(hr)) ThrowComError("CreateOleObject", hr);
  if (!image.empty()) {
    std::vector<DWORD> started;
    for (DWORD id : ProcessesNamed(image)) {
      if (std::find(before.begin(), before.end(), id) == before.end()) started.push_back(id);
    }
    if (started.size() != 1 || !process_.Open(started.front())) {
      // Never driven: a Word the user has open is not this run's to change or end.
      dispatch->Release();
      throw AutomationError(
          "CreateOleObject",
          started.empty()
              ? "Microsoft Word answered from a Word that was already running; the run uses "
                "only a Word of its own"
              : "Microsoft Word could not be told apart from another Word started at the "
                "same time; start the run again");
    }
  }
  if (!filter_) filter_ = std::make_unique<ScopedMessageFilter>(policy_);
  application_ = dispatch;
  ++generation_;
  ++starts_;
  inDocument_ = false;
}

std::shared_ptr<ComDispatch> WordSession::Application() {
  if (!application_) {
    throw AutomationError("Application", "Microsoft Word is not running");
  }
  return std::make_shared<ComDispatch>(application_, shared_from_this(), generation_);
}

void WordSession::Stop(bool end) {
  if (end) process_.Kill();
  if (application_) application_->Release();
  application_ = nullptr;
  process_.Close();
  inDocument_ = false;
}

void WordSession::TimedOut(const std::string& member, bool inDocument, uint32_t code) {
  const bool saving = saving_;
  Stop(true);
  throw AutomationError(member,
                        (inDocument && saving ? "Microsoft Word did not finish saving the document within " +
                                                    Seconds(SaveSeconds(options_))
                         : inDocument ? "Microsoft Word did not finish the document within " +
                                            Seconds(options_.documentSeconds)
                                      : "Microsoft Word did not answer within " +
                                            Seconds(options_.callSeconds)) +
                            "; it was ended and will be started again",
                        code ? code : static_cast<uint32_t>(RPC_E_TIMEOUT));
}

std::vector<Variant> WordSession::Enumerate(ComDispatch& target, uint64_t generation) {
  const std::string member = "_NewEnum";
  if (!application_ || generation != generation_) {
    throw AutomationError(member, "Microsoft Word was started again and no longer holds this "
                                  "object");
  }
  const bool watched = process_.held();
  const bool inDocument = inDocument_;
  if (!watched) return target.EnumerateDirect();
  watchdog_.Arm(process_.handle(), Deadline());
  std::vector<Variant> items;
  try {
    items = target.EnumerateDirect();
  } catch (...) {
    if (!watchdog_.Disarm()) throw;
    TimedOut(member, inDocument, 0);
  }
  if (watchdog_.Disarm()) TimedOut(member, inDocument, 0);
  return items;
}

WordSession::Clock::time_point WordSession::Deadline() const {
  return inDocument_ ? documentDeadline_
                     : Clock::now() + std::chrono::seconds(options_.callSeconds);
}

Variant WordSession::Retrying(ComDispatch& target, const std::string& member, CallKind kind,
                              CallArgs& args) {
  const auto began = Clock::now();
  for (;;) {
    try {
      return target.InvokeDirect(member, kind, args);
    } catch (const AutomationError& e) {
      if (!IsRejection(e.code())) throw;
      // Where COM consulted the message filter, the same limit has already passed.
      const auto elapsed =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began).count();
      const long delay = policy_.Delay(static_cast<DWORD>(elapsed));
      if (delay < 0) throw;
      Sleep(static_cast<DWORD>(delay));
    }
  }
}

Variant WordSession::Call(ComDispatch& target, uint64_t generation, const std::string& member,
                          CallKind kind, CallArgs& args) {
  if (!application_ || generation != generation_) {
    throw AutomationError(member, "Microsoft Word was started again and no longer holds this "
                                  "object");
  }
  const bool opening = kind == CallKind::Method && member == "Open";
  const bool closing = kind == CallKind::Method && member == "Close";
  if (opening) {
    inDocument_ = true;
    saving_ = false;
    documentDeadline_ = Clock::now() + std::chrono::seconds(options_.documentSeconds);
  }
  // A save is never ended by the document's limit: it gets its own, longer one.
  if (inDocument_ && kind == CallKind::Method &&
      (member == "SaveAs" || member == "SaveAs2" || member == "Save")) {
    saving_ = true;
    documentDeadline_ = std::max(documentDeadline_,
                                 Clock::now() + std::chrono::seconds(SaveSeconds(options_)));
  }
  const bool watched = process_.held();
  const bool inDocument = inDocument_;
  if (watched) watchdog_.Arm(process_.handle(), Deadline());

  Variant result;
  uint32_t code = 0;
  bool failed = false;
  bool rejected = false;
  try {
    result = Retrying(target, member, kind, args);
  } catch (const AutomationError& e) {
    failed = true;
    code = e.code();
    rejected = IsRejection(code);
    if (watched ? !watchdog_.Disarm() && !rejected && process_.Running() : !rejected) {
      if (opening || closing) inDocument_ = false;
      throw;
    }
  } catch (...) {
    if (watched) watchdog_.Disarm();
    if (opening || closing) inDocument_ = false;
    throw;
  }
  const bool fired = watched && watchdog_.Disarm();
  if (closing || (failed && opening)) inDocument_ = false;
  if (!failed && !fired) return result;

  // This Word cannot go on: the next document gets one started again.
  if (fired) TimedOut(member, inDocument, code);
  if (rejected) {
    Stop(true);
    throw AutomationError(member,
                          "Word did not respond: it stayed busy for " +
                              Seconds(policy_.seconds()) + "; it was ended and will be started again",
                          code);
  }
  Stop(false);
  throw AutomationError(member, "Microsoft Word stopped unexpectedly; it will be started again "
                                "for the next document",
                        code);
}

}  // namespace plenwick::com
