#include "automation/variant.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "automation/automation_error.h"
#include "automation/dispatch.h"

namespace plenwick::automation {

namespace {

std::string CannotConvert(VarType from, const char* to) {
  return std::string("Could not convert variant of type (") + VarTypeName(from) +
         ") into type (" + to + ")";
}

std::string FormatDouble(double value) {
  std::ostringstream out;
  out.precision(15);
  out << value;
  return out.str();
}

int32_t RoundToInt32(double value, VarType from) {
  if (!std::isfinite(value)) throw VariantError(CannotConvert(from, "Integer"));
  const double rounded = std::nearbyint(value);  // default rounding: half to even
  if (rounded < std::numeric_limits<int32_t>::min() ||
      rounded > std::numeric_limits<int32_t>::max()) {
    throw VariantError("Arithmetic overflow converting " + FormatDouble(value) + " to Integer");
  }
  return static_cast<int32_t>(rounded);
}

}  // namespace

const char* VarTypeName(VarType type) {
  switch (type) {
    case VarType::Empty: return "Empty";
    case VarType::Error: return "Error";
    case VarType::Bool: return "Boolean";
    case VarType::Int32: return "Integer";
    case VarType::Single: return "Single";
    case VarType::Double: return "Double";
    case VarType::String: return "String";
    case VarType::Object: return "Dispatch";
  }
  return "Unknown";
}

Variant::Variant(DispatchPtr object) {
  if (object) value_ = std::move(object);
}

Variant Variant::Boolean(bool value) {
  Variant v;
  v.value_ = BoolValue{static_cast<int16_t>(value ? -1 : 0)};
  return v;
}

Variant Variant::Error(uint32_t code) {
  Variant v;
  v.value_ = ErrorValue{code};
  return v;
}

VarType Variant::type() const {
  switch (value_.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Error;
    case 2: return VarType::Bool;
    case 3: return VarType::Int32;
    case 4: return VarType::Single;
    case 5: return VarType::Double;
    case 6: return VarType::String;
    default: return VarType::Object;
  }
}

int16_t Variant::boolValue() const {
  if (auto* b = std::get_if<BoolValue>(&value_)) return b->value;
  throw VariantError(CannotConvert(type(), "Boolean"));
}

uint32_t Variant::errorCode() const {
  if (auto* e = std::get_if<ErrorValue>(&value_)) return e->code;
  throw VariantError(CannotConvert(type(), "Error"));
}

int32_t Variant::int32Value() const {
  if (auto* i = std::get_if<int32_t>(&value_)) return *i;
  throw VariantError(CannotConvert(type(), "Integer"));
}

float Variant::singleValue() const {
  if (auto* f = std::get_if<float>(&value_)) return *f;
  throw VariantError(CannotConvert(type(), "Single"));
}

double Variant::doubleValue() const {
  if (auto* d = std::get_if<double>(&value_)) return *d;
  throw VariantError(CannotConvert(type(), "Double"));
}

const std::string& Variant::stringValue() const {
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  throw VariantError(CannotConvert(type(), "String"));
}

const DispatchPtr& Variant::objectValue() const {
  if (auto* o = std::get_if<DispatchPtr>(&value_)) return *o;
  throw VariantError(CannotConvert(type(), "Dispatch"));
}

int32_t Variant::toInt32() const {
  switch (type()) {
    case VarType::Empty: return 0;
    case VarType::Bool: return boolValue();
    case VarType::Int32: return int32Value();
    case VarType::Single: return RoundToInt32(singleValue(), VarType::Single);
    case VarType::Double: return RoundToInt32(doubleValue(), VarType::Double);
    case VarType::String: {
      const std::string& s = stringValue();
      const char* begin = s.c_str();
      char* end = nullptr;
      errno = 0;
      const double parsed = std::strtod(begin, &end);
      while (end && (*end == ' ' || *end == '\t')) ++end;
      if (s.empty() || end == begin || *end != '\0' || errno == ERANGE) {
        throw VariantError(CannotConvert(VarType::String, "Integer"));
      }
      return RoundToInt32(parsed, VarType::String);
    }
    default: throw VariantError(CannotConvert(type(), "Integer"));
  }
}

double Variant::toDouble() const {
  switch (type()) {
    case VarType::Empty: return 0.0;
    case VarType::Bool: return boolValue();
    case VarType::Int32: return int32Value();
    case VarType::Single: return singleValue();
    case VarType::Double: return doubleValue();
    case VarType::String: {
      const std::string& s = stringValue();
      char* end = nullptr;
      const double parsed = std::strtod(s.c_str(), &end);
      if (s.empty() || *end != '\0') throw VariantError(CannotConvert(VarType::String, "Double"));
      return parsed;
    }
    default: throw VariantError(CannotConvert(type(), "Double"));
  }
}

bool Variant::toBool() const {
  if (type() == VarType::String) {
    const std::string& s = stringValue();
    if (s == "True" || s == "true") return true;
    if (s == "False" || s == "false") return false;
  }
  return toDouble() != 0.0;
}

std::string Variant::toString() const {
  switch (type()) {
    case VarType::Empty: return "";
    case VarType::Bool: return boolValue() ? "True" : "False";
    case VarType::Int32: return std::to_string(int32Value());
    case VarType::Single: return FormatDouble(singleValue());
    case VarType::Double: return FormatDouble(doubleValue());
    case VarType::String: return stringValue();
    default: throw VariantError(CannotConvert(type(), "String"));
  }
}

std::string Variant::describe() const {
  std::string text;
  switch (type()) {
    case VarType::Empty: text = "empty"; break;
    case VarType::Error: {
      std::ostringstream out;
      out << "error:0x" << std::hex << std::uppercase << errorCode();
      text = out.str();
      break;
    }
    case VarType::Bool: text = "bool:" + std::to_string(boolValue()); break;
    case VarType::Int32: text = "int:" + std::to_string(int32Value()); break;
    case VarType::Single: text = "single:" + FormatDouble(singleValue()); break;
    case VarType::Double: text = "double:" + FormatDouble(doubleValue()); break;
    case VarType::String: text = "str:\"" + stringValue() + "\""; break;
    case VarType::Object: text = "object"; break;
  }
  if (byRef_) text += "&";
  return text;
}

namespace {

Dispatch& Target(const Variant& self, std::string_view member) {
  if (!self.isObject()) {
    throw AutomationError(std::string(member),
                          "Variant does not reference an automation object (member \"" +
                              std::string(member) + "\")");
  }
  return *self.objectValue();
}

}  // namespace

Variant Variant::Get(std::string_view member) const {
  CallArgs args;
  return Target(*this, member).Invoke(std::string(member), CallKind::Get, args);
}

void Variant::Put(std::string_view member, Variant value) const {
  CallArgs args;
  args.positional.push_back(std::move(value));
  Target(*this, member).Invoke(std::string(member), CallKind::Put, args);
}

Variant Variant::PutAnswered(std::string_view member, Variant value) const {
  CallArgs args;
  args.positional.push_back(std::move(value));
  return Target(*this, member).Invoke(std::string(member), CallKind::Put, args);
}

Variant Variant::Call(std::string_view member, std::vector<Variant> positional) const {
  CallArgs args;
  args.positional = std::move(positional);
  return Target(*this, member).Invoke(std::string(member), CallKind::Method, args);
}

Variant Variant::CallNamed(std::string_view member, std::vector<NamedArg> named) const {
  CallArgs args;
  args.named = std::move(named);
  return Target(*this, member).Invoke(std::string(member), CallKind::Method, args);
}

std::vector<Variant> Variant::Items() const { return Target(*this, "_NewEnum").Enumerate(); }

std::vector<Variant> Dispatch::Enumerate() {
  throw AutomationError("_NewEnum", "The object is not a collection", kMemberNotFound);
}

Variant EmptyParam() { return Variant::Error(kParamNotFound).asRef(); }

const char* CallKindName(CallKind kind) {
  switch (kind) {
    case CallKind::Get: return "get";
    case CallKind::Put: return "put";
    case CallKind::Method: return "call";
  }
  return "?";
}

}  // namespace plenwick::automation
