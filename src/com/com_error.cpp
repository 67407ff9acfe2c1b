#include "com/com_error.h"

#include <windows.h>

#include <cstdio>

#include "automation/automation_error.h"
#include "com/com_strings.h"

namespace plenwick::com {

namespace {

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

void FreeExcepInfo(EXCEPINFO& info) {
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  info.bstrSource = info.bstrDescription = info.bstrHelpFile = nullptr;
}

}  // namespace

std::string SystemMessage(HRESULT hr) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(hr), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string message = Trimmed(Narrow(buffer, length));
  LocalFree(buffer);
  if (!message.empty()) return message;
  char code[32];
  std::snprintf(code, sizeof code, "Error 0x%08lX", static_cast<unsigned long>(hr));
  return code;
}

void ThrowComError(const std::string& member, HRESULT hr) {
  ThrowComError(member, hr, SystemMessage(hr));
}

void ThrowComError(const std::string& member, HRESULT hr, const std::string& description) {
  throw automation::AutomationError(member, description, static_cast<uint32_t>(hr));
}

void ThrowInvokeError(const std::string& member, HRESULT hr, EXCEPINFO& info) {
  if (hr != DISP_E_EXCEPTION) {
    FreeExcepInfo(info);
    ThrowComError(member, hr);
  }
  if (info.pfnDeferredFillIn) {
    info.pfnDeferredFillIn(&info);
    info.pfnDeferredFillIn = nullptr;
  }
  // scode and wCode are exclusive; a bare wCode is an error of the server's own.
  HRESULT code = info.scode;
  if (code == S_OK) code = info.wCode ? MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, info.wCode)
                                      : DISP_E_EXCEPTION;
  std::string description = Trimmed(NarrowBstr(info.bstrDescription));
  FreeExcepInfo(info);
  if (description.empty()) description = SystemMessage(code);
  ThrowComError(member, code, description);
}

}  // namespace plenwick::com
