#pragma once
// The process of a local automation server started for this program, found without
// touching any other process of the same program: the server's executable is read from
// its class registration, and the one process of that name that appeared while the
// object was created is the one started for it.

#include <windows.h>

#include <string>
#include <vector>

namespace plenwick::com {

// The file name of the class's local server ("winword.exe"), lower-cased; empty when the
// class has no local server (it is served inside this process).
std::wstring LocalServerImage(const CLSID& clsid);

// Ids of the running processes whose executable has that file name.
std::vector<DWORD> ProcessesNamed(const std::wstring& image);

class ServerProcess {
 public:
  ServerProcess() = default;
  ~ServerProcess() { Close(); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Holds the process open, so that its id cannot pass to another process while held.
  bool Open(DWORD id);
  void Close();
  bool held() const { return handle_ != nullptr; }
  DWORD id() const { return id_; }
  HANDLE handle() const { return handle_; }
  bool Running() const;
  // Ends the process and waits briefly for it to be gone.
  void Kill();

 private:
  HANDLE handle_ = nullptr;
  DWORD id_ = 0;
};

}  // namespace plenwick::com
