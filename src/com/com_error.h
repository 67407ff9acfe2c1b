#pragma once
// COM failures turned into the automation layer's AutomationError.

#include <windows.h>
#include <oleauto.h>

#include <string>

namespace plenwick::com {

// The system's message for an HRESULT, or the code itself when the system has none.
std::string SystemMessage(HRESULT hr);

// A failed COM call other than Invoke (creation, name lookup).
[[noreturn]] void ThrowComError(const std::string& member, HRESULT hr);
[[noreturn]] void ThrowComError(const std::string& member, HRESULT hr,
                                const std::string& description);

// A failed IDispatch::Invoke. For DISP_E_EXCEPTION the server's EXCEPINFO carries the
// description (filled in first when the server deferred it); its strings are freed here.
[[noreturn]] void ThrowInvokeError(const std::string& member, HRESULT hr, EXCEPINFO& info);

}  // namespace plenwick::com
