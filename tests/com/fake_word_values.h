#pragma once
// How the fake Word reads, shows and changes the values it receives.

#include <windows.h>
#include <oleauto.h>

#include <string>

namespace plenwick::fakeword {

std::string Utf8(const wchar_t* text, size_t length);
std::string Utf8(BSTR text);
BSTR Bstr(const std::string& utf8);

// A recorded argument, e.g. i4:2, &bstr:"x" or &variant(r8:8).
std::string Render(const VARIANT& value);
// The argument as a script key shows it: the plain value, e.g. 0 for i4:0.
std::string KeyText(const VARIANT& value);
// Changes a by-reference argument in place, as a server writing back would.
void Touch(VARIANT& value);

}  // namespace plenwick::fakeword
