#pragma once
// One office process: started in a process group of its own with a private profile and a
// pipe to connect to, its output in a log file; ended by its process id.

#include <chrono>
#include <string>

namespace plenwick::office {

// True while a process of the group `pgid` runs (zombies, already ended, do not count).
bool ProcessGroupRunning(int pgid);

class OfficeProcess {
 public:
  OfficeProcess() = default;
  ~OfficeProcess();  // kills a process still running
  OfficeProcess(const OfficeProcess&) = delete;
  OfficeProcess& operator=(const OfficeProcess&) = delete;

  // Starts soffice.bin headless, without dialogs, listening on the named pipe. Raises
  // std::runtime_error when the program cannot be started.
  void Start(const std::string& programDir, const std::string& profileFolder,
             const std::string& pipeName, const std::string& logPath);

  int pid() const { return pid_; }
  // False once the process has ended (it is reaped then); exitCode() tells how.
  bool Running();
  int exitCode() const { return exitCode_; }
  // Waits up to `limit` for the process to end by itself.
  bool WaitForExit(std::chrono::milliseconds limit);
  // Ends the whole process group at once and reaps the process.
  void Kill();
  // Resident memory of the process in KiB; 0 when not running.
  long ResidentKiB() const;
  // The highest resident memory of the process so far, in KiB; 0 when not running.
  long PeakResidentKiB() const;

 private:
  void RemovePipe();

  int pid_ = 0;
  int exitCode_ = 0;
  std::string pipeName_;
};

}  // namespace plenwick::office
