#pragma once
// The arguments of one late-bound call as a member reads them: by position or by name,
// with an omitted argument (EmptyParam) taken as absent.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "automation/dispatch.h"

namespace plenwick::automation {

// Late binding matches names without regard to (ASCII) case, as IDispatch::GetIDsOfNames does.
bool SameName(std::string_view a, std::string_view b);

// True for the marker of an omitted optional argument.
bool IsOmitted(const Variant& value);

class MemberArgs {
 public:
  MemberArgs(const std::string& member, const CallArgs& args) : member_(member), args_(args) {}

  // The member as the caller spelt it, for messages.
  const std::string& member() const { return member_; }
  const std::vector<Variant>& positional() const { return args_.positional; }

  // The argument named `name`, or else the one at `index`; null when absent or omitted.
  const Variant* Find(size_t index, std::string_view name) const;
  // The argument named `name` (never taken by position); null when absent or omitted.
  const Variant* Named(std::string_view name) const;
  // The same as Find; raises the missing-argument error naming `name` when absent.
  const Variant& Required(size_t index, std::string_view name) const;
  // The value a put assigns: its last positional argument (the member table has checked
  // that there is one).
  const Variant& PutValue() const;

 private:
  const NamedArg* NamedEntry(std::string_view name) const;

  const std::string& member_;
  const CallArgs& args_;
};

}  // namespace plenwick::automation
