#pragma once
// One COM automation object seen through the automation layer: every call looks its
// names up with IDispatch::GetIDsOfNames and then invokes, with no DISPID kept between
// calls.

#include <windows.h>
#include <oleauto.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "automation/dispatch.h"

namespace plenwick::com {

class WordSession;

class ComDispatch : public automation::Dispatch {
 public:
  // Takes a reference of its own, released when this object goes. With a session, every
  // call goes through it (time limit, busy retry), and so do the objects it returns;
  // `generation` tells which start of Word the object belongs to.
  explicit ComDispatch(IDispatch* dispatch, std::shared_ptr<WordSession> session = {},
                       uint64_t generation = 0);
  ~ComDispatch() override;
  ComDispatch(const ComDispatch&) = delete;
  ComDispatch& operator=(const ComDispatch&) = delete;

  // Get is a property get or a method call with a result (DISPATCH_PROPERTYGET |
  // DISPATCH_METHOD), Put a property put, Method a method call. By-reference values the
  // server changed are written back into `args`.
  automation::Variant Invoke(const std::string& member, automation::CallKind kind,
                             automation::CallArgs& args) override;

  // The call itself, without the session.
  automation::Variant InvokeDirect(const std::string& member, automation::CallKind kind,
                                   automation::CallArgs& args);
  // For Each: the collection's _NewEnum (DISPID_NEWENUM) and its IEnumVARIANT, read to
  // the end, under the session's time limit like a call.
  std::vector<automation::Variant> Enumerate() override;
  // The enumeration itself, without the session.
  std::vector<automation::Variant> EnumerateDirect();

  IDispatch* get() const { return dispatch_; }

 private:
  IDispatch* dispatch_;
  std::shared_ptr<WordSession> session_;
  uint64_t generation_;
};

}  // namespace plenwick::com
