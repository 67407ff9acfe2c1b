#pragma once
// Texts cross the COM boundary as UTF-16 BSTRs and travel through the system as UTF-8.

#include <windows.h>
#include <oleauto.h>

#include <string>

namespace plenwick::com {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const wchar_t* utf16, size_t length);
std::string Narrow(const std::wstring& utf16);
// A null BSTR is the empty string.
std::string NarrowBstr(BSTR text);
// A new BSTR; raises std::bad_alloc when none can be allocated.
BSTR AllocBstr(const std::string& utf8);

}  // namespace plenwick::com
