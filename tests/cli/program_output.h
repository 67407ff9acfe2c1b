#pragma once
// Runs a command line through the shell and keeps what it writes to standard output.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace plenwick::testing {

struct ProgramOutput {
  int status = -1;  // the exit status; -1 when the command could not run or did not exit
  std::string out;
};

inline ProgramOutput RunProgram(const std::string& command) {
  ProgramOutput result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace plenwick::testing
