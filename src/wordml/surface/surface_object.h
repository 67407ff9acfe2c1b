#pragma once
// The base of the objects the built-in engine exposes through the automation layer:
// member names are matched without regard to case, as late binding does, and arguments
// are taken by position or by name.

#include <string>
#include <string_view>

#include "automation/automation_error.h"
#include "automation/dispatch.h"

namespace plenwick::wordml {

using automation::CallArgs;
using automation::CallKind;
using automation::Variant;

// HRESULTs the surface answers with.
constexpr uint32_t kUnknownName = 0x80020006u;  // DISP_E_UNKNOWNNAME
constexpr uint32_t kBadParamCount = 0x8002000Eu;  // DISP_E_BADPARAMCOUNT

// A call's arguments, with omitted ones (EmptyParam) treated as absent.
class MemberArgs {
 public:
  MemberArgs(const std::string& member, CallArgs& args) : member_(member), args_(args) {}
  // The argument at `index` or named `name`; null when absent or omitted.
  const Variant* Find(size_t index, std::string_view name) const;
  const Variant& Required(size_t index, std::string_view name) const;
  // The value assigned by a put.
  const Variant& PutValue() const;

 private:
  const std::string& member_;
  CallArgs& args_;
};

class SurfaceObject : public automation::Dispatch {
 public:
  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) final;

 protected:
  // Handles a member whose lower-cased name is `name`; returns false when unknown.
  virtual bool Handle(std::string_view name, CallKind kind, const MemberArgs& args,
                      Variant& result) = 0;
  // The object's name in messages ("Find", "Document").
  virtual const char* TypeName() const = 0;
};

// Raises the error for a call that cannot be honoured.
[[noreturn]] void Fail(const std::string& member, const std::string& message);

}  // namespace plenwick::wordml
