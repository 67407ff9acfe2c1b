#include "fake_word_values.h"

#include <cstdio>
#include <sstream>

namespace plenwick::fakeword {

std::string Utf8(const wchar_t* text, size_t length) {
  if (!text || length == 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                       nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), size, nullptr,
                      nullptr);
  return out;
}

std::string Utf8(BSTR text) { return text ? Utf8(text, SysStringLen(text)) : ""; }

BSTR Bstr(const std::string& utf8) {
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(size));
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out, size);
  return out;
}

namespace {

std::string Number(double value) {
  std::ostringstream out;
  out.precision(15);
  out << value;
  return out.str();
}

}  // namespace

// The value part of a recorded argument, e.g. i4:2, &bstr:"x" or &variant(r8:8).
std::string Render(const VARIANT& value) {
  const VARTYPE type = V_VT(&value);
  if (type == (VT_VARIANT | VT_BYREF)) return "&variant(" + Render(*V_VARIANTREF(&value)) + ")";
  const bool byRef = (type & VT_BYREF) != 0;
  const std::string mark = byRef ? "&" : "";
  switch (type & ~VT_BYREF) {
    case VT_EMPTY: return mark + "empty";
    case VT_I4: return mark + "i4:" + std::to_string(byRef ? *V_I4REF(&value) : V_I4(&value));
    case VT_I2: return mark + "i2:" + std::to_string(byRef ? *V_I2REF(&value) : V_I2(&value));
    case VT_BOOL:
      return mark + "bool:" + std::to_string(byRef ? *V_BOOLREF(&value) : V_BOOL(&value));
    case VT_R4: return mark + "r4:" + Number(byRef ? *V_R4REF(&value) : V_R4(&value));
    case VT_R8: return mark + "r8:" + Number(byRef ? *V_R8REF(&value) : V_R8(&value));
    case VT_BSTR:
      return mark + "bstr:\"" + Utf8(byRef ? *V_BSTRREF(&value) : V_BSTR(&value)) + "\"";
    case VT_ERROR: {
      char text[32];
      std::snprintf(text, sizeof text, "error:0x%08lX",
               static_cast<unsigned long>(byRef ? *V_ERRORREF(&value) : V_ERROR(&value)));
      return mark + text;
    }
    case VT_DISPATCH: return mark + "dispatch";
    default: return mark + "vt:" + std::to_string(type & ~VT_BYREF);
  }
}

// The argument as a script key shows it: the plain value, e.g. 0 for i4:0.
std::string KeyText(const VARIANT& value) {
  VARIANT text;
  VariantInit(&text);
  std::string out;
  if (SUCCEEDED(VariantChangeType(&text, const_cast<VARIANT*>(&value), 0, VT_BSTR))) {
    out = Utf8(V_BSTR(&text));
  }
  VariantClear(&text);
  return out;
}

// Changes a by-reference argument in place, as a server writing back would.
void Touch(VARIANT& value) {
  VARIANT* target = &value;
  if (V_VT(target) == (VT_VARIANT | VT_BYREF)) target = V_VARIANTREF(target);
  switch (V_VT(target)) {
    case VT_BSTR | VT_BYREF: {
      BSTR changed = Bstr(Utf8(*V_BSTRREF(target)) + "!");
      SysFreeString(*V_BSTRREF(target));
      *V_BSTRREF(target) = changed;
      break;
    }
    case VT_R4 | VT_BYREF: *V_R4REF(target) += 1; break;
    case VT_I4 | VT_BYREF: *V_I4REF(target) += 1; break;
    case VT_R8: V_R8(target) += 1; break;
    case VT_BSTR: {
      BSTR changed = Bstr(Utf8(V_BSTR(target)) + "!");
      SysFreeString(V_BSTR(target));
      V_BSTR(target) = changed;
      break;
    }
    default: break;
  }
}

}  // namespace plenwick::fakeword
