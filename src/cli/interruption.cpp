#include "interruption.h"

#include <csignal>

namespace plenwick::cli {

namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void OnInterrupt(int signal) {
  if (requested != 0) {
    // Asked twice: the user wants out now. A save in progress is atomic, so at worst a
    // temporary file is left beside its document.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  requested = signal;
}

}  // namespace

void CatchInterruptions() {
#ifndef _WIN32
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // system calls in progress go on; the run checks the flag
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
#else
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
#endif
}

bool InterruptRequested() { return requested != 0; }

int InterruptSignal() { return static_cast<int>(requested); }

std::string InterruptedLine(int done, int total) {
  return "Run interrupted after " + std::to_string(done) + " of " + std::to_string(total) +
         " documents.";
}

}  // namespace plenwick::cli
