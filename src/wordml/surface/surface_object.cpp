#include "wordml/surface/surface_object.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace plenwick::wordml {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool Omitted(const Variant& v) {
  return v.type() == automation::VarType::Error && v.errorCode() == automation::kParamNotFound;
}

}  // namespace

const Variant* MemberArgs::Find(size_t index, std::string_view name) const {
  for (const auto& named : args_.named) {
    if (SameName(named.name, name)) return Omitted(named.value) ? nullptr : &named.value;
  }
  if (index < args_.positional.size() && !Omitted(args_.positional[index])) {
    return &args_.positional[index];
  }
  return nullptr;
}

const Variant& MemberArgs::Required(size_t index, std::string_view name) const {
  if (const Variant* v = Find(index, name)) return *v;
  throw automation::AutomationError(member_, "Argument not optional: " + std::string(name),
                                    kBadParamCount);
}

const Variant& MemberArgs::PutValue() const {
  if (args_.positional.empty()) {
    throw automation::AutomationError(member_, "Argument not optional", kBadParamCount);
  }
  return args_.positional.back();
}

Variant SurfaceObject::Invoke(const std::string& member, CallKind kind, CallArgs& args) {
  std::string name = member;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const MemberArgs memberArgs(member, args);
  Variant result;
  try {
    if (Handle(name, kind, memberArgs, result)) return result;
  } catch (const automation::AutomationError&) {
    throw;
  } catch (const automation::VariantError& e) {
    throw automation::AutomationError(member, std::string("Type mismatch: ") + e.what(),
                                      0x80020005u);
  } catch (const std::exception& e) {
    // Errors of the document layers carry the message a user is to see.
    throw automation::AutomationError(member, e.what());
  }
  throw automation::AutomationError(
      member, std::string("Unknown name: ") + TypeName() + " has no member " + member +
                  (kind == CallKind::Put ? " that can be set" : ""),
      kUnknownName);
}

void Fail(const std::string& member, const std::string& message) {
  throw automation::AutomationError(member, message);
}

}  // namespace plenwick::wordml
