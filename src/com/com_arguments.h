#pragma once
// The DISPPARAMS of one IDispatch::Invoke, built from a late-bound call's arguments.

#include <windows.h>
#include <oleauto.h>

#include <vector>

#include "automation/dispatch.h"

namespace plenwick::com {

// Lays the arguments out as IDispatch wants them: named arguments first, in the caller's
// order (for a property put the assigned value comes first, named DISPID_PROPERTYPUT),
// then the positional ones from last to first. By-reference values point into storage
// this object owns, so that the server may change them during the call.
class InvokeArguments {
 public:
  // `namedIds` holds the DISPID of each of args.named, in the same order.
  InvokeArguments(const automation::CallArgs& args, automation::CallKind kind,
                  const std::vector<DISPID>& namedIds);
  ~InvokeArguments();
  InvokeArguments(const InvokeArguments&) = delete;
  InvokeArguments& operator=(const InvokeArguments&) = delete;

  DISPPARAMS* params() { return &params_; }

  // Copies the by-reference values, as the server left them, back into `args`.
  void WriteBack(automation::CallArgs& args) const;

 private:
  struct Source {
    bool named;
    size_t index;  // into args.named or args.positional
  };
  void Fill(size_t slot, const automation::Variant& value, Source source);
  void Clear();

  std::vector<VARIANT> values_;   // rgvarg
  std::vector<VARIANT> targets_;  // what the by-reference entries of values_ point to
  std::vector<DISPID> namedIds_;
  std::vector<Source> sources_;
  DISPPARAMS params_{};
};

}  // namespace plenwick::com
