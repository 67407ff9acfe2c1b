#include "automation/member_args.h"

#include <algorithm>
#include <cctype>

#include "automation/invoke_errors.h"

namespace plenwick::automation {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsOmitted(const Variant& value) {
  return value.type() == VarType::Error && value.errorCode() == kParamNotFound;
}

const NamedArg* MemberArgs::NamedEntry(std::string_view name) const {
  for (const auto& named : args_.named) {
    if (SameName(named.name, name)) return &named;
  }
  return nullptr;
}

const Variant* MemberArgs::Named(std::string_view name) const {
  const NamedArg* named = NamedEntry(name);
  return named && !IsOmitted(named->value) ? &named->value : nullptr;
}

const Variant* MemberArgs::Find(size_t index, std::string_view name) const {
  // A name given, even for an omitted value, settles the argument.
  if (const NamedArg* named = NamedEntry(name))
    return IsOmitted(named->value) ? nullptr : &named->value;
  if (index < args_.positional.size() && !IsOmitted(args_.positional[index])) {
    return &args_.positional[index];
  }
  return nullptr;
}

const Variant& MemberArgs::Required(size_t index, std::string_view name) const {
  if (const Variant* v = Find(index, name)) return *v;
  ThrowArgumentNotOptional(member_, name);
}

const Variant& MemberArgs::PutValue() const {
  if (args_.positional.empty()) ThrowArgumentNotOptional(member_);
  return args_.positional.back();
}

}  // namespace plenwick::automation
