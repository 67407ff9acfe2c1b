#pragma once
// One COM automation object seen through the automation layer: every call looks its
// names up with IDispatch::GetIDsOfNames and then invokes, with no DISPID kept between
// calls.

#include <windows.h>
#include <oleauto.h>

#include "automation/dispatch.h"

namespace plenwick::com {

class ComDispatch : public automation::Dispatch {
 public:
  // Takes a reference of its own, released when this object goes.
  explicit ComDispatch(IDispatch* dispatch);
  ~ComDispatch() override;
  ComDispatch(const ComDispatch&) = delete;
  ComDispatch& operator=(const ComDispatch&) = delete;

  // Get is a property get or a method call with a result (DISPATCH_PROPERTYGET |
  // DISPATCH_METHOD), Put a property put, Method a method call. By-reference values the
  // server changed are written back into `args`.
  automation::Variant Invoke(const std::string& member, automation::CallKind kind,
                             automation::CallArgs& args) override;

  IDispatch* get() const { return dispatch_; }

 private:
  IDispatch* dispatch_;
};

}  // namespace plenwick::com
