#include "com/com_strings.h"

#include <windows.h>

#include <new>

namespace plenwick::com {

std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  // Invalid sequences become U+FFFD rather than failing the call.
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                      length);
  return wide;
}

std::string Narrow(const wchar_t* utf16, size_t length) {
  if (!utf16 || length == 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, utf16, static_cast<int>(length), nullptr, 0,
                                       nullptr, nullptr);
  std::string narrow(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16, static_cast<int>(length), narrow.data(), size, nullptr,
                      nullptr);
  return narrow;
}

std::string Narrow(const std::wstring& utf16) { return Narrow(utf16.data(), utf16.size()); }

std::string NarrowBstr(BSTR text) { return text ? Narrow(text, SysStringLen(text)) : ""; }

BSTR AllocBstr(const std::string& utf8) {
  const std::wstring wide = Widen(utf8);
  BSTR text = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (!text) throw std::bad_alloc();
  return text;
}

}  // namespace plenwick::com
