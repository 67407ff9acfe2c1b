#include "com/server_process.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cwctype>

namespace plenwick::com {

namespace {

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return text;
}

// The executable of a command line: quoted, or up to ".exe", or up to the first space.
std::wstring ExecutableOf(const std::wstring& command) {
  std::wstring text = command.substr(std::min(command.find_first_not_of(L' '), command.size()));
  std::wstring path;
  if (!text.empty() && text.front() == L'"') {
    path = text.substr(1, text.find(L'"', 1) - 1);
  } else {
    const size_t exe = Lower(text).find(L".exe");
    path = exe != std::wstring::npos ? text.substr(0, exe + 4) : text.substr(0, text.find(L' '));
  }
  const size_t slash = path.find_last_of(L"\\/");
  return Lower(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

// The command registered under `key` in one registry view; empty when there is none.
std::wstring RegisteredCommand(const std::wstring& key, REGSAM view) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_QUERY_VALUE | view, &handle) !=
      ERROR_SUCCESS) {
    return {};
  }
  // The command as registered; only the executable's name is wanted.
  const DWORD flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  std::wstring command;
  DWORD size = 0;
  if (RegGetValueW(handle, nullptr, nullptr, flags, nullptr, nullptr, &size) == ERROR_SUCCESS &&
      size > 0) {
    command.resize(size / sizeof(wchar_t));
    if (RegGetValueW(handle, nullptr, nullptr, flags, nullptr, command.data(), &size) !=
        ERROR_SUCCESS) {
      command.clear();
    }
  }
  RegCloseKey(handle);
  command.resize(wcsnlen(command.c_str(), command.size()));
  return command;
}

}  // namespace

std::wstring LocalServerImage(const CLSID& clsid) {
  wchar_t text[64];
  StringFromGUID2(clsid, text, 64);
  const std::wstring key = std::wstring(L"CLSID\\") + text + L"\\LocalServer32";
  // A 32-bit Word registers its class in the 32-bit view, which a 64-bit program does
  // not see by default.
  for (REGSAM view : {REGSAM{0}, REGSAM{KEY_WOW64_32KEY}, REGSAM{KEY_WOW64_64KEY}}) {
    const std::wstring command = RegisteredCommand(key, view);
    if (!command.empty()) return ExecutableOf(command);
  }
  return {};
}

std::vector<DWORD> ProcessesNamed(const std::wstring& image) {
  std::vector<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (ExecutableOf(entry.szExeFile) == image) ids.push_back(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return ids;
}

bool ServerProcess::Open(DWORD id) {
  Close();
  handle_ = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION,
                        FALSE, id);
  id_ = handle_ ? id : 0;
  return handle_ != nullptr;
}

void ServerProcess::Close() {
  if (handle_) CloseHandle(handle_);
  handle_ = nullptr;
  id_ = 0;
}

bool ServerProcess::Running() const {
  return handle_ && WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT;
}

void ServerProcess::Kill() {
  if (!handle_) return;
  TerminateProcess(handle_, 1);
  WaitForSingleObject(handle_, 5000);
}

}  // namespace plenwick::com
