#include "office/office_session.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/bootstrap.hxx>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "automation/automation_error.h"
#include "office/uno_strings.h"

namespace plenwick::office {

namespace uno = css::uno;
using automation::AutomationError;
using Clock = OfficeWatchdog::Clock;

namespace {

// soffice.bin asks to be started again with this exit code after it set up a profile.
constexpr int kRestartRequested = 81;

uno::Reference<uno::XComponentContext> LocalContext(const std::string& programDir) {
  static std::once_flag once;
  static uno::Reference<uno::XComponentContext> context;
  std::call_once(once, [&] {
    // Without it the UNO runtime cannot find its types and crashes on the first call.
    const std::string bootstrap = "vnd.sun.star.pathname:" + programDir + "/fundamentalrc";
    setenv("URE_BOOTSTRAP", bootstrap.c_str(), 0);
    context = cppu::defaultBootstrap_InitialComponentContext();
  });
  return context;
}

std::string MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "plenwick-office-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder for LibreOffice");
  return pattern;
}

std::string LogTail(const std::string& path) {
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line)) {
    if (!line.empty()) last = line;
  }
  return last;
}

std::string Seconds(int seconds) { return std::to_string(seconds) + " seconds"; }

}  // namespace

OfficeSession::OfficeSession(OfficeOptions options) : options_(std::move(options)) {}

OfficeSession::~OfficeSession() { Stop(); }

void OfficeSession::Start() {
  // The office is reached through a pipe; when it dies mid-call a write to that pipe must
  // fail as an error for the one document, not end the whole program with SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);
  if (folder_.empty()) folder_ = MakeFolder();
  static std::atomic<int> counter{0};
  const int number = ++counter;
  const std::string profile = folder_ + "/profile-" + std::to_string(number);
  const std::string pipe =
      "plenwick-office-" + std::to_string(getpid()) + "-" + std::to_string(number) + "-" +
      std::filesystem::path(folder_).filename().string();
  const std::string log = folder_ + "/office.log";
  const auto began = Clock::now();
  const auto deadline = began + std::chrono::seconds(options_.startSeconds);

  const auto context = LocalContext(options_.programDir);
  const auto resolver = css::bridge::UnoUrlResolver::create(context);
  const rtl::OUString url = ToUno("uno:pipe,name=" + pipe + ";urp;StarOffice.ComponentContext");
  process_.Start(options_.programDir, profile, pipe, log);
  startedPids_.push_back(process_.pid());
  ++starts_;
  int restarts = 0;
  uno::Reference<uno::XComponentContext> remote;
  while (!remote.is()) {
    if (!process_.Running()) {
      if (process_.exitCode() == kRestartRequested && restarts++ < 2) {
        process_.Start(options_.programDir, profile, pipe, log);
        startedPids_.push_back(process_.pid());
        continue;
      }
      throw AutomationError("Open", "LibreOffice ended while starting (exit code " +
                                        std::to_string(process_.exitCode()) + ")" +
                                        (LogTail(log).empty() ? "" : ": " + LogTail(log)));
    }
    if (Clock::now() > deadline) {
      process_.Kill();
      throw AutomationError("Open", "LibreOffice did not start within " +
                                        Seconds(options_.startSeconds));
    }
    try {
      remote.set(resolver->resolve(url), uno::UNO_QUERY_THROW);
    } catch (const css::connection::NoConnectException&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  watchdog_.Arm(process_.pid(), deadline);
  try {
    desktop_ = css::frame::Desktop::create(remote);
    context_ = remote;
  } catch (const uno::Exception& e) {
    watchdog_.Disarm();
    process_.Kill();
    throw AutomationError("Open", "LibreOffice could not be reached: " + FromUno(e.Message));
  }
  watchdog_.Disarm();
  ++generation_;
  documentsSinceStart_ = 0;
  restartDue_ = false;
  lastStartSeconds_ = std::chrono::duration<double>(Clock::now() - began).count();
  // The previous office's profile is of no further use.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ignored)) {
    if (entry.path().filename().string().rfind("profile-", 0) == 0 && entry.path() != profile) {
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }
}

uno::Reference<css::frame::XDesktop2> OfficeSession::Desktop() {
  if (desktop_.is() && !process_.Running()) Discard();
  if (desktop_.is() && restartDue_) Stop();
  if (!desktop_.is()) Start();
  return desktop_;
}

void OfficeSession::BeginDocument() {
  inDocument_ = true;
  documentDeadline_ = Clock::now() + std::chrono::seconds(options_.documentSeconds);
  ++documents_;
  ++documentsSinceStart_;
}

void OfficeSession::BeginSave() {
  if (!inDocument_) return;
  saving_ = true;
  documentDeadline_ = std::max(documentDeadline_,
                               Clock::now() + std::chrono::seconds(SaveSeconds(options_)));
}

void OfficeSession::EndDocument() {
  inDocument_ = false;
  saving_ = false;
  const long kib = process_.ResidentKiB();
  peakKiB_ = std::max(peakKiB_, process_.PeakResidentKiB());
  if (documentsSinceStart_ >= options_.restartAfterDocuments ||
      kib > options_.memoryLimitMiB * 1024) {
    restartDue_ = true;
  }
}

Clock::time_point OfficeSession::Deadline() const {
  return inDocument_ ? documentDeadline_
                     : Clock::now() + std::chrono::seconds(options_.startSeconds);
}

void OfficeSession::Call(const std::string& member, const std::function<void()>& work) {
  if (!desktop_.is()) {
    throw AutomationError(member, "LibreOffice was restarted and no longer holds this document");
  }
  watchdog_.Arm(process_.pid(), Deadline());
  std::string failure;
  bool connectionLost = false;
  try {
    work();
    if (!watchdog_.Disarm()) return;
    failure = "timeout";
  } catch (const AutomationError&) {
    watchdog_.Disarm();
    throw;
  } catch (const css::lang::DisposedException& e) {
    // The connection is gone: the office ended or is ending.
    connectionLost = true;
    failure = FromUno(e.Message);
  } catch (const uno::Exception& e) {
    failure = FromUno(e.Message);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  const bool fired = watchdog_.Disarm();
  if (fired) {
    Discard();
    throw AutomationError(member, saving_ ? "LibreOffice did not finish saving the document within " +
                                                Seconds(SaveSeconds(options_)) +
                                                "; it was ended and will be restarted"
                                          : "LibreOffice did not finish the document within " +
                                                Seconds(options_.documentSeconds) +
                                                "; it was ended and will be restarted");
  }
  if (connectionLost || !process_.Running()) {
    Discard();
    throw AutomationError(member, "LibreOffice stopped unexpectedly; it will be restarted for "
                                  "the next document");
  }
  throw AutomationError(member, "LibreOffice: " + failure);
}

void OfficeSession::Discard() {
  desktop_.clear();
  context_.clear();
  process_.Kill();
}

void OfficeSession::Stop() {
  // Its documents are closed and its profile is thrown away: nothing is left for the office
  // to write, so it is ended by its process id at once rather than asked to shut down.
  desktop_.clear();
  context_.clear();
  const long kib = process_.PeakResidentKiB();
  if (kib > peakKiB_) peakKiB_ = kib;
  process_.Kill();
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    folder_.clear();
  }
}

OfficeProcessInfo OfficeSession::Info() const {
  OfficeProcessInfo info;
  info.processId = process_.pid();
  info.starts = starts_;
  info.lastStartSeconds = lastStartSeconds_;
  info.peakMemoryKiB = std::max(peakKiB_, process_.PeakResidentKiB());
  info.documents = documents_;
  info.startedProcessIds = startedPids_;
  return info;
}

}  // namespace plenwick::office
