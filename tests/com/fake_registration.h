#pragma once
// Registers the fake servers' ProgIDs and classes for the tests, and removes them again.
// On Windows they go under HKEY_CURRENT_USER and use ProgIDs of their own, so that they
// can never shadow a real Word; Wine resolves ProgIDs only under HKEY_CLASSES_ROOT.

#include <windows.h>

#include <string>

namespace plenwick::fakeword {

bool RunningUnderWine();

class Registration {
 public:
  // Maps progId to clsid; with a server path, the class is started as that local server,
  // given `arguments`.
  Registration(const std::wstring& progId, const CLSID& clsid, const std::wstring& server = {},
               const std::wstring& arguments = {});
  ~Registration();
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;

  bool ok() const { return ok_; }

 private:
  std::wstring progId_;
  std::wstring clsidKey_;
  bool ok_ = false;
};

// The full path of a file beside the running test program.
std::wstring BesideThisProgram(const std::wstring& fileName);

}  // namespace plenwick::fakeword
