#pragma once
// The office a run talks to: a private soffice process, the UNO connection to it and the
// watchdog over every call. Started lazily, restarted after a hang, a crash, or when it
// has served enough documents or grown too large; stopped (and its folder removed) at the end.

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "office/libreoffice_provider.h"
#include "office/office_process.h"
#include "office/office_watchdog.h"

namespace plenwick::office {

class OfficeSession {
 public:
  explicit OfficeSession(OfficeOptions options);
  ~OfficeSession();
  OfficeSession(const OfficeSession&) = delete;
  OfficeSession& operator=(const OfficeSession&) = delete;

  // The desktop of a running office, starting one (restarting when one is due) first.
  css::uno::Reference<css::frame::XDesktop2> Desktop();
  // The office's component context (valid after Desktop()).
  css::uno::Reference<css::uno::XComponentContext> Context() const { return context_; }
  // Counts up at each start: objects of an earlier office are dead.
  uint64_t generation() const { return generation_; }

  // The per-document time limit runs from BeginDocument to EndDocument; outside a
  // document each call has the start limit.
  void BeginDocument();
  void EndDocument();
  // A save (with its check and its read-back) is under way: the document's limit becomes
  // the save's own, five times the document limit from now, never shorter.
  void BeginSave();

  // Runs one exchange with the office under the watchdog. UNO failures are raised as
  // automation::AutomationError for `member`; a hung or ended office is also noted, so
  // that the next document gets a fresh one.
  void Call(const std::string& member, const std::function<void()>& work);

  // Ends the office: politely, then by its process id. Safe to call again.
  void Stop();

  OfficeProcessInfo Info() const;
  const OfficeOptions& options() const { return options_; }

 private:
  void Start();
  void Discard();  // forgets a dead or hung office and ends its process
  OfficeWatchdog::Clock::time_point Deadline() const;

  OfficeOptions options_;
  std::string folder_;  // private folder: profiles and the office's log
  OfficeProcess process_;
  OfficeWatchdog watchdog_;
  css::uno::Reference<css::frame::XDesktop2> desktop_;
  css::uno::Reference<css::uno::XComponentContext> context_;
  uint64_t generation_ = 0;
  bool inDocument_ = false;
  bool saving_ = false;
  OfficeWatchdog::Clock::time_point documentDeadline_;
  int documentsSinceStart_ = 0;
  bool restartDue_ = false;
  // Measurements.
  int starts_ = 0;
  double lastStartSeconds_ = 0;
  long peakKiB_ = 0;
  int documents_ = 0;
  std::vector<int> startedPids_;
};

}  // namespace plenwick::office
