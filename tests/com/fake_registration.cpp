#include "fake_registration.h"

#include <objbase.h>

namespace plenwick::fakeword {

namespace {

HKEY Root() { return RunningUnderWine() ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER; }

std::wstring Prefix() { return RunningUnderWine() ? L"" : L"Software\\Classes\\"; }

bool SetDefault(const std::wstring& key, const std::wstring& value) {
  return RegSetKeyValueW(Root(), key.c_str(), nullptr, REG_SZ, value.c_str(),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
         ERROR_SUCCESS;
}

}  // namespace

bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

Registration::Registration(const std::wstring& progId, const CLSID& clsid,
                           const std::wstring& server, const std::wstring& arguments)
    : progId_(Prefix() + progId) {
  wchar_t text[64];
  StringFromGUID2(clsid, text, 64);
  clsidKey_ = Prefix() + L"CLSID\\" + text;
  ok_ = SetDefault(progId_ + L"\\CLSID", text) && SetDefault(clsidKey_, progId);
  if (ok_ && !server.empty()) ok_ = SetDefault(clsidKey_ + L"\\LocalServer32",
                                                  L"\"" + server + L"\"" +
                                                      (arguments.empty() ? L"" : L" " + arguments));
}

Registration::~Registration() {
  RegDeleteTreeW(Root(), progId_.c_str());
  RegDeleteTreeW(Root(), clsidKey_.c_str());
}

std::wstring BesideThisProgram(const std::wstring& fileName) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1) + fileName;
}

}  // namespace plenwick::fakeword
