#include "com/com_variant.h"

#include <memory>
#include <string>

#include "automation/automation_error.h"
#include "com/com_dispatch.h"
#include "com/com_error.h"
#include "com/com_strings.h"

namespace plenwick::com {

using automation::Variant;
using automation::VarType;

void ToVariant(const Variant& value, VARIANT& out) {
  VariantInit(&out);
  switch (value.type()) {
    case VarType::Empty: break;
    case VarType::Error:
      V_VT(&out) = VT_ERROR;
      V_ERROR(&out) = static_cast<SCODE>(value.errorCode());
      break;
    case VarType::Bool:
      V_VT(&out) = VT_BOOL;
      V_BOOL(&out) = value.boolValue() ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case VarType::Int32:
      V_VT(&out) = VT_I4;
      V_I4(&out) = value.int32Value();
      break;
    case VarType::Single:
      V_VT(&out) = VT_R4;
      V_R4(&out) = value.singleValue();
      break;
    case VarType::Double:
      V_VT(&out) = VT_R8;
      V_R8(&out) = value.doubleValue();
      break;
    case VarType::String:
      V_BSTR(&out) = AllocBstr(value.stringValue());
      V_VT(&out) = VT_BSTR;
      break;
    case VarType::Object: {
      auto* object = dynamic_cast<ComDispatch*>(value.objectValue().get());
      if (!object) {
        throw automation::AutomationError(
            "", "An object of another provider cannot be passed to Microsoft Word");
      }
      V_DISPATCH(&out) = object->get();
      V_DISPATCH(&out)->AddRef();
      V_VT(&out) = VT_DISPATCH;
      break;
    }
  }
}

namespace {

Variant FromDispatch(IDispatch* dispatch) {
  if (!dispatch) return Variant();
  return Variant(std::make_shared<ComDispatch>(dispatch));
}

Variant FromUnknown(IUnknown* unknown) {
  if (!unknown) return Variant();
  IDispatch* dispatch = nullptr;
  const HRESULT hr =
      unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
  if (FAILED(hr)) ThrowComError("", hr);
  Variant result = FromDispatch(dispatch);
  dispatch->Release();
  return result;
}

Variant FromOther(const VARIANT& value) {
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(&value), 0, VT_R8))) {
    throw automation::VariantError("Microsoft Word returned a value of an unsupported type (" +
                                   std::to_string(V_VT(&value)) + ")");
  }
  return Variant(V_R8(&converted));
}

}  // namespace

Variant FromVariant(const VARIANT& value) {
  if (V_VT(&value) & VT_BYREF) {
    VARIANT direct;
    VariantInit(&direct);
    // mingw-w64 declares the source non-const; it is only read.
    const HRESULT hr = VariantCopyInd(&direct, const_cast<VARIANT*>(&value));
    if (FAILED(hr)) ThrowComError("", hr);
    try {
      Variant result = FromVariant(direct);
      VariantClear(&direct);
      return result;
    } catch (...) {
      VariantClear(&direct);
      throw;
    }
  }
  switch (V_VT(&value)) {
    case VT_EMPTY:
    case VT_NULL: return Variant();
    case VT_ERROR: return Variant::Error(static_cast<uint32_t>(V_ERROR(&value)));
    case VT_BOOL: return Variant::Boolean(V_BOOL(&value) != VARIANT_FALSE);
    case VT_I1: return Variant(int32_t{V_I1(&value)});
    case VT_UI1: return Variant(int32_t{V_UI1(&value)});
    case VT_I2: return Variant(int32_t{V_I2(&value)});
    case VT_UI2: return Variant(int32_t{V_UI2(&value)});
    case VT_I4: return Variant(int32_t{V_I4(&value)});
    case VT_INT: return Variant(int32_t{V_INT(&value)});
    case VT_R4: return Variant(V_R4(&value));
    case VT_R8: return Variant(V_R8(&value));
    case VT_BSTR: return Variant(NarrowBstr(V_BSTR(&value)));
    case VT_DISPATCH: return FromDispatch(V_DISPATCH(&value));
    case VT_UNKNOWN: return FromUnknown(V_UNKNOWN(&value));
    default: return FromOther(value);
  }
}

}  // namespace plenwick::com
