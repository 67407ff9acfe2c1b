#pragma once
// The base of a late-bound object whose members a MemberTable declares: Invoke looks the
// member up, checks the arguments' count, runs the handler and turns what it raises into
// AutomationError the same way for every provider.

#include <string>

#include "automation/invoke_errors.h"
#include "automation/member_table.h"

namespace plenwick::automation {

template <class Object>
class MemberDispatch : public Dispatch {
 public:
  using Table = MemberTable<Object>;
  using Member = typename Table::Member;

  // A get of a method and a call of a property are answered alike: late-bound callers
  // (Visual Basic among them) ask for either when they write `object.Member`.
  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) final {
    const Member* entry = Members().Find(member);
    const bool found =
        entry && (kind == CallKind::Put ? bool(entry->put) : entry->get || entry->method);
    if (!found) Unknown(member, kind);
    const MemberArgs memberArgs(member, args);
    const size_t count = args.positional.size();
    if (kind == CallKind::Put) {
      if (count > 1) ThrowWrongArgumentCount(member, 1);
    } else if (count > entry->arity) {
      ThrowWrongArgumentCount(member, entry->arity);
    }
    Object& self = static_cast<Object&>(*this);
    try {
      if (kind == CallKind::Put) return entry->put(self, memberArgs.PutValue());
      const auto& handler = kind == CallKind::Get ? (entry->get ? entry->get : entry->method)
                                                  : (entry->method ? entry->method : entry->get);
      return handler(self, memberArgs);
    } catch (...) {
      RethrowAsAutomationError(member);
    }
  }

 protected:
  using Self = Object;  // what the table's handlers take

  // The members of the object's class: a table built once (a function-local static).
  virtual const Table& Members() const = 0;
  // The object's name in messages; the table's unless the object tells it apart.
  virtual std::string TypeName() const { return Members().typeName(); }
  // What a call of a member the object does not have raises.
  [[noreturn]] virtual void Unknown(const std::string& member, CallKind kind) const {
    ThrowUnknownMember(TypeName(), member, kind);
  }
};

}  // namespace plenwick::automation
