#include "com/com_dispatch.h"

#include <vector>

#include "com/com_arguments.h"
#include "com/com_error.h"
#include "com/com_strings.h"
#include "com/com_variant.h"
#include "com/word_session.h"

namespace plenwick::com {

using automation::CallArgs;
using automation::CallKind;
using automation::Variant;

namespace {

WORD InvokeFlags(CallKind kind) {
  switch (kind) {
    case CallKind::Get: return DISPATCH_PROPERTYGET | DISPATCH_METHOD;
    case CallKind::Put: return DISPATCH_PROPERTYPUT;
    case CallKind::Method: return DISPATCH_METHOD;
  }
  return DISPATCH_METHOD;
}

// The member's DISPID first, then those of the named arguments, from one lookup.
std::vector<DISPID> LookUp(IDispatch& dispatch, const std::string& member,
                           const CallArgs& args) {
  std::vector<std::string> names{member};
  for (const auto& arg : args.named) names.push_back(arg.name);
  std::vector<std::wstring> wide;
  for (const auto& name : names) wide.push_back(Widen(name));
  std::vector<LPOLESTR> pointers;
  for (auto& name : wide) pointers.push_back(name.data());
  std::vector<DISPID> ids(names.size(), DISPID_UNKNOWN);
  const HRESULT hr = dispatch.GetIDsOfNames(IID_NULL, pointers.data(),
                                            static_cast<UINT>(pointers.size()),
                                            LOCALE_USER_DEFAULT, ids.data());
  if (hr == DISP_E_UNKNOWNNAME) {
    std::string unknown = member;
    for (size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] == DISPID_UNKNOWN) {
        unknown = names[i];
        break;
      }
    }
    ThrowComError(member, hr, "Unknown name \"" + unknown + "\"");
  }
  if (FAILED(hr)) ThrowComError(member, hr);
  return ids;
}

}  // namespace

ComDispatch::ComDispatch(IDispatch* dispatch, std::shared_ptr<WordSession> session,
                         uint64_t generation)
    : dispatch_(dispatch), session_(std::move(session)), generation_(generation) {
  dispatch_->AddRef();
}

ComDispatch::~ComDispatch() { dispatch_->Release(); }

Variant ComDispatch::Invoke(const std::string& member, CallKind kind, CallArgs& args) {
  if (session_) return session_->Call(*this, generation_, member, kind, args);
  return InvokeDirect(member, kind, args);
}

Variant ComDispatch::InvokeDirect(const std::string& member, CallKind kind, CallArgs& args) {
  const std::vector<DISPID> ids = LookUp(*dispatch_, member, args);
  InvokeArguments arguments(args, kind, std::vector<DISPID>(ids.begin() + 1, ids.end()));

  VARIANT result;
  VariantInit(&result);
  EXCEPINFO info{};
  UINT argumentError = 0;
  const HRESULT hr =
      dispatch_->Invoke(ids.front(), IID_NULL, LOCALE_USER_DEFAULT, InvokeFlags(kind),
                        arguments.params(), kind == CallKind::Put ? nullptr : &result, &info,
                        &argumentError);
  if (FAILED(hr)) {
    VariantClear(&result);
    ThrowInvokeError(member, hr, info);
  }
  arguments.WriteBack(args);
  try {
    Variant value = FromVariant(result);
    VariantClear(&result);
    // Objects Word returns belong to the same session and start of Word.
    if (session_ && value.isObject()) {
      if (auto* child = dynamic_cast<ComDispatch*>(value.objectValue().get())) {
        child->session_ = session_;
        child->generation_ = generation_;
      }
    }
    return value;
  } catch (...) {
    VariantClear(&result);
    throw;
  }
}

std::vector<Variant> ComDispatch::Enumerate() {
  if (session_) return session_->Enumerate(*this, generation_);
  return EnumerateDirect();
}

std::vector<Variant> ComDispatch::EnumerateDirect() {
  const std::string member = "_NewEnum";
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO info{};
  UINT argumentError = 0;
  HRESULT hr = dispatch_->Invoke(DISPID_NEWENUM, IID_NULL, LOCALE_USER_DEFAULT,
                                 DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none, &result, &info,
                                 &argumentError);
  if (FAILED(hr)) {
    VariantClear(&result);
    ThrowInvokeError(member, hr, info);
  }
  IUnknown* unknown = nullptr;
  if (V_VT(&result) == VT_UNKNOWN) unknown = V_UNKNOWN(&result);
  if (V_VT(&result) == VT_DISPATCH) unknown = V_DISPATCH(&result);
  IEnumVARIANT* items = nullptr;
  hr = unknown ? unknown->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&items))
               : E_NOINTERFACE;
  VariantClear(&result);
  if (FAILED(hr)) ThrowComError(member, hr, "The collection gave no enumerator");
  // A collection of Word is small; a bound keeps a faulty enumerator from running on.
  constexpr size_t kMostItems = 1u << 20;
  std::vector<Variant> out;
  try {
    for (;;) {
      VARIANT item;
      VariantInit(&item);
      ULONG fetched = 0;
      hr = items->Next(1, &item, &fetched);
      if (FAILED(hr)) ThrowComError(member, hr);
      if (hr != S_OK || fetched == 0) break;  // S_FALSE: the end
      try {
        out.push_back(FromVariant(item));
        // The members belong to the same session and start of Word.
        if (session_ && out.back().isObject()) {
          if (auto* child = dynamic_cast<ComDispatch*>(out.back().objectValue().get())) {
            child->session_ = session_;
            child->generation_ = generation_;
          }
        }
      } catch (...) {
        VariantClear(&item);
        throw;
      }
      VariantClear(&item);
      if (out.size() > kMostItems) ThrowComError(member, E_UNEXPECTED, "The collection does not end");
    }
  } catch (...) {
    items->Release();
    throw;
  }
  items->Release();
  return out;
}

}  // namespace plenwick::com
