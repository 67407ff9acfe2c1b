#pragma once
// The members of one class of late-bound object, declared once: each name with its get,
// put and method handlers and how many positional arguments a get or call takes. Names are
// looked up without regard to case, as IDispatch::GetIDsOfNames does.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "automation/member_args.h"

namespace plenwick::automation {

template <class Object>
class MemberTable {
 public:
  using Handler = std::function<Variant(Object&, const MemberArgs&)>;
  using Setter = std::function<Variant(Object&, const Variant&)>;

  struct Member {
    std::string name;  // as Word spells it
    Handler get;
    Setter put;  // answers nothing, or what a provider tells beyond Word (PutAnswered)
    Handler method;
    size_t arity = 0;  // the most positional arguments a get or a call takes
  };

  // The table of `typeName` ("Document"), its members declared one call after another:
  //   static const Table table = Table("Document").Property(...).Method(...);
  explicit MemberTable(std::string typeName) : typeName_(std::move(typeName)) {}

  // A handler may leave out the arguments (`Variant(Object&)`), and a put handler may
  // answer nothing (`void(Object&, const Variant&)`). A name declared twice, in any case,
  // raises std::logic_error.

  // A property: its get, and its put when it can be set.
  template <class Get, class Put = std::nullptr_t>
  MemberTable& Property(std::string name, Get get, Put put = nullptr) {
    return Add(
        {std::move(name), MakeHandler(std::move(get)), MakeSetter(std::move(put)), nullptr, 0});
  }
  // A property that can only be set.
  template <class Put>
  MemberTable& PutOnly(std::string name, Put put) {
    return Add({std::move(name), nullptr, MakeSetter(std::move(put)), nullptr, 0});
  }
  // A method taking at most `arity` positional arguments (Word's parameter count).
  template <class Call>
  MemberTable& Method(std::string name, size_t arity, Call call) {
    return Add({std::move(name), nullptr, nullptr, MakeHandler(std::move(call)), arity});
  }

  // The object's name in messages ("Document").
  const std::string& typeName() const { return typeName_; }

  // The member called `name` in any case; null when there is none.
  const Member* Find(std::string_view name) const {
    for (const Member& member : members_) {
      if (SameName(member.name, name)) return &member;
    }
    return nullptr;
  }

 private:
  MemberTable& Add(Member member) {
    if (Find(member.name))
      throw std::logic_error(typeName_ + " declares " + member.name + " twice");
    members_.push_back(std::move(member));
    return *this;
  }

  template <class F>
  static Handler MakeHandler(F f) {
    if constexpr (std::is_invocable_v<F&, Object&, const MemberArgs&>) {
      return Handler(std::move(f));
    } else {
      return [f = std::move(f)](Object& object, const MemberArgs&) -> Variant {
        return std::invoke(f, object);
      };
    }
  }

  template <class Put>
  static Setter MakeSetter(Put put) {
    if constexpr (std::is_null_pointer_v<Put>) {
      return nullptr;
    } else if constexpr (std::is_void_v<std::invoke_result_t<Put&, Object&, const Variant&>>) {
      return [put = std::move(put)](Object& object, const Variant& value) {
        std::invoke(put, object, value);
        return Variant();
      };
    } else {
      return Setter(std::move(put));
    }
  }

  std::string typeName_;
  std::vector<Member> members_;
};

}  // namespace plenwick::automation
