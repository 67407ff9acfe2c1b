#include "com/com_arguments.h"

#include "automation/automation_error.h"
#include "com/com_variant.h"

namespace plenwick::com {

using automation::CallKind;
using automation::Variant;
using automation::VarType;

namespace {

// Positional strings and singles go as typed pointers (VT_BSTR|VT_BYREF, VT_R4|VT_BYREF),
// as a program passes its own string and single variables. Every other by-reference value
// is a variant passed by reference (VT_VARIANT|VT_BYREF): named arguments (Word declares
// its optional parameters VARIANT*), the widened double sizes and the omitted-argument
// marker, which Word then reads as a plain VT_BSTR, VT_R8 or VT_ERROR.
bool PassedAsTypedPointer(VarType type, bool named) {
  return !named && (type == VarType::String || type == VarType::Single);
}

}  // namespace

InvokeArguments::InvokeArguments(const automation::CallArgs& args, CallKind kind,
                                 const std::vector<DISPID>& namedIds) {
  const bool put = kind == CallKind::Put;
  if (put && args.positional.empty()) {
    throw automation::AutomationError("", "A property put needs the value to assign");
  }
  const size_t count = args.positional.size() + args.named.size();
  values_.resize(count);
  targets_.resize(count);
  for (auto& v : values_) VariantInit(&v);
  for (auto& v : targets_) VariantInit(&v);
  try {
    size_t slot = 0;
    size_t positional = args.positional.size();
    if (put) {
      --positional;
      namedIds_.push_back(DISPID_PROPERTYPUT);
      Fill(slot++, args.positional[positional], {false, positional});
    }
    for (size_t i = 0; i < args.named.size(); ++i) {
      namedIds_.push_back(namedIds.at(i));
      Fill(slot++, args.named[i].value, {true, i});
    }
    while (positional > 0) {
      --positional;
      Fill(slot++, args.positional[positional], {false, positional});
    }
  } catch (...) {
    Clear();
    throw;
  }
  params_.rgvarg = values_.empty() ? nullptr : values_.data();
  params_.rgdispidNamedArgs = namedIds_.empty() ? nullptr : namedIds_.data();
  params_.cArgs = static_cast<UINT>(values_.size());
  params_.cNamedArgs = static_cast<UINT>(namedIds_.size());
}

InvokeArguments::~InvokeArguments() { Clear(); }

void InvokeArguments::Clear() {
  for (auto& v : values_) VariantClear(&v);
  for (auto& v : targets_) VariantClear(&v);
}

void InvokeArguments::Fill(size_t slot, const Variant& value, Source source) {
  sources_.push_back(source);
  if (!value.byRef()) {
    ToVariant(value, values_[slot]);
    return;
  }
  VARIANT& target = targets_[slot];
  ToVariant(value, target);
  VARIANT& entry = values_[slot];
  if (PassedAsTypedPointer(value.type(), source.named)) {
    V_VT(&entry) = static_cast<VARTYPE>(V_VT(&target) | VT_BYREF);
    // The pointer is to the target's value field, whatever its type.
    V_BYREF(&entry) = value.type() == VarType::String ? static_cast<void*>(&V_BSTR(&target))
                                                      : static_cast<void*>(&V_R4(&target));
  } else {
    V_VT(&entry) = VT_VARIANT | VT_BYREF;
    V_VARIANTREF(&entry) = &target;
  }
}

void InvokeArguments::WriteBack(automation::CallArgs& args) const {
  for (size_t slot = 0; slot < values_.size(); ++slot) {
    if (!(V_VT(&values_[slot]) & VT_BYREF)) continue;
    Variant changed;
    try {
      changed = FromVariant(values_[slot]);
    } catch (const std::exception&) {
      continue;  // a type the caller could not read: its own value stays
    }
    changed.setByRef(true);
    const Source& source = sources_[slot];
    (source.named ? args.named[source.index].value : args.positional[source.index]) =
        std::move(changed);
  }
}

}  // namespace plenwick::com
