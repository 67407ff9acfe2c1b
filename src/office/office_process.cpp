#include "office/office_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace plenwick::office {

bool ProcessGroupRunning(int pgid) {
  if (pgid <= 0 || kill(-pgid, 0) != 0) return false;
  // Helpers of an ended office pass to the system's first process, which may reap them
  // late: such zombies hold the group's id without running.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    std::getline(in, stat);
    // pid (comm) state ppid pgrp ...: comm may hold spaces, so read after the last ')'.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0, pgrp = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d %d", &state, &ppid, &pgrp) != 3) continue;
    if (pgrp == pgid && state != 'Z' && state != 'X') return true;
  }
  return false;
}

namespace {

// Ends what is left of the group `pid` and waits (a little) until it is gone, so that an
// ended office is really ended when this returns.
void EndGroup(int pid) {
  if (kill(-pid, SIGKILL) != 0) return;
  for (int i = 0; i < 200 && ProcessGroupRunning(pid); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

OfficeProcess::~OfficeProcess() { Kill(); }

void OfficeProcess::Start(const std::string& programDir, const std::string& profileFolder,
                          const std::string& pipeName, const std::string& logPath) {
  const std::string program = programDir + "/soffice.bin";
  std::vector<std::string> args = {
      program,
      "-env:UserInstallation=file://" + profileFolder,
      "--headless",
      "--invisible",
      "--nologo",
      "--norestore",
      "--nodefault",
      "--nolockcheck",
      "--nofirststartwizard",
      "--accept=pipe,name=" + pipeName + ";urp;",
  };
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The office leaves an empty folder in the temporary folder on every start: it gets one
  // inside its profile instead, which goes with the profile.
  const std::string tempFolder = profileFolder + "/tmp";
  std::error_code failed;
  std::filesystem::create_directories(tempFolder, failed);
  if (failed) {
    throw std::runtime_error("LibreOffice could not be started: cannot create " + tempFolder + ": " +
                             failed.message());
  }
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry = *e;
    if (entry.rfind("TMPDIR=", 0) == 0 || entry.rfind("TMP=", 0) == 0 || entry.rfind("TEMP=", 0) == 0) continue;
    environment.emplace_back(entry);
  }
  for (const char* name : {"TMPDIR=", "TMP=", "TEMP="}) environment.push_back(name + tempFolder);
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  // Everything the child needs is prepared before the fork: between fork and exec only
  // async-signal-safe calls are allowed.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    throw std::runtime_error("LibreOffice could not be started (" + program +
                             "): " + std::strerror(errno));
  }
  if (pid == 0) {
    // A group of its own, so that ending it ends every process the office started; and
    // ended with this program even when this program dies without cleaning up.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    // The office must not hold the program's standard streams open: a pipe reading them
    // would then wait for the office to end.
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (in < 0 || out < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    closefrom(3);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction defaults = {};
    defaults.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &defaults, nullptr);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  setpgid(pid, pid);  // also here, so that the group exists whoever runs first
  pipeName_ = pipeName;
  pid_ = pid;
  exitCode_ = 0;
}

bool OfficeProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  const pid_t result = waitpid(pid_, &status, WNOHANG);
  if (result == 0) return true;
  if (result == pid_) {
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // The group may hold helpers of the ended process: they go with it.
  EndGroup(pid_);
  RemovePipe();
  pid_ = 0;
  return false;
}

bool OfficeProcess::WaitForExit(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (Running()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void OfficeProcess::RemovePipe() {
  // An office that was killed leaves its pipe's socket file behind.
  if (pipeName_.empty()) return;
  const std::string socket = "/tmp/OSL_PIPE_" + std::to_string(getuid()) + "_" + pipeName_;
  unlink(socket.c_str());
  pipeName_.clear();
}

void OfficeProcess::Kill() {
  RemovePipe();
  if (pid_ <= 0) return;
  kill(-pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  EndGroup(pid_);
  exitCode_ = 128 + SIGKILL;
  pid_ = 0;
}

namespace {

long StatusField(int pid, const char* field) {
  if (pid <= 0) return 0;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const std::string prefix = std::string(field) + ":";
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
  }
  return 0;
}

}  // namespace

long OfficeProcess::ResidentKiB() const { return StatusField(pid_, "VmRSS"); }

long OfficeProcess::PeakResidentKiB() const { return StatusField(pid_, "VmHWM"); }

}  // namespace plenwick::office
