#pragma once
// The Word a run talks to: started as a process of its own, watched by the watchdog over
// every call, asked again while busy, and forgotten (its process ended) when it hangs or
// stops answering, so that the next document gets a Word started again.

#include <windows.h>
#include <oleauto.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "automation/dispatch.h"
#include "com/busy_filter.h"
#include "com/com_provider.h"
#include "com/com_watchdog.h"
#include "com/server_process.h"

namespace plenwick::com {

class ComDispatch;

class WordSession : public std::enable_shared_from_this<WordSession> {
 public:
  WordSession(std::string progId, ComOptions options);
  ~WordSession();
  WordSession(const WordSession&) = delete;
  WordSession& operator=(const WordSession&) = delete;

  // Starts a Word of its own. Raises AutomationError (member "CreateOleObject") when none
  // can be created, or when the object came from a Word already running.
  void Start();
  bool running() const { return application_ != nullptr; }
  // The application object of the running Word, bound to this session.
  std::shared_ptr<ComDispatch> Application();

  // One call of an object of start `generation`, under the time limit and the busy retry.
  // "Open" begins a document's time, "Close" ends it. A Word that hung, stopped answering
  // or ended is forgotten, and the failure says so.
  automation::Variant Call(ComDispatch& target, uint64_t generation, const std::string& member,
                           automation::CallKind kind, automation::CallArgs& args);

  // For Each over a collection of start `generation`, under the same time limit as a call.
  std::vector<automation::Variant> Enumerate(ComDispatch& target, uint64_t generation);

  // Calls outside a document have the single-call limit again.
  void EndDocument() { inDocument_ = saving_ = false; }
  // Forgets the running Word: with `end`, its process is ended first (a hung Word would
  // never take the release).
  void Stop(bool end);

  // The process of the running Word; 0 when it is served inside this process.
  DWORD processId() const { return process_.id(); }
  int starts() const { return starts_; }

 private:
  using Clock = ComWatchdog::Clock;
  automation::Variant Retrying(ComDispatch& target, const std::string& member,
                               automation::CallKind kind, automation::CallArgs& args);
  Clock::time_point Deadline() const;
  // Forgets the Word the watchdog ended during `member` and raises the failure saying so.
  [[noreturn]] void TimedOut(const std::string& member, bool inDocument, uint32_t code);

  std::string progId_;
  ComOptions options_;
  RetryPolicy policy_;
  std::unique_ptr<ScopedMessageFilter> filter_;
  ComWatchdog watchdog_;
  ServerProcess process_;
  IDispatch* application_ = nullptr;
  uint64_t generation_ = 0;
  int starts_ = 0;
  bool inDocument_ = false;
  bool saving_ = false;  // a save of the open document has started
  Clock::time_point documentDeadline_;
};

}  // namespace plenwick::com
