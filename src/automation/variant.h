#pragma once
// A late-bound automation value: what crosses the boundary between the engine and a
// word processor. Modelled on OLE's VARIANT, reduced to the types the engine passes.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "automation/hresults.h"

namespace plenwick::automation {

class Dispatch;
using DispatchPtr = std::shared_ptr<Dispatch>;

enum class VarType { Empty, Error, Bool, Int32, Single, Double, String, Object };

const char* VarTypeName(VarType type);

struct NamedArg;

class Variant {
 public:
  Variant() = default;
  Variant(int32_t value) : value_(value) {}
  Variant(float value) : value_(value) {}
  Variant(double value) : value_(value) {}
  Variant(std::string value) : value_(std::move(value)) {}
  Variant(const char* value) : value_(std::string(value)) {}
  Variant(DispatchPtr object);

  // Booleans are carried as OLE does: -1 for true, 0 for false.
  static Variant Boolean(bool value);
  static Variant Error(uint32_t code);

  VarType type() const;
  bool isEmpty() const { return type() == VarType::Empty; }
  bool isObject() const { return type() == VarType::Object; }

  // The by-reference flag says how the value is passed; providers that marshal
  // (COM) pass such a value as a pointer.
  bool byRef() const { return byRef_; }
  Variant& setByRef(bool byRef = true) {
    byRef_ = byRef;
    return *this;
  }
  Variant asRef() const {
    Variant copy = *this;
    copy.byRef_ = true;
    return copy;
  }

  // Raw accessors: throw VariantError when the type differs.
  int16_t boolValue() const;  // -1 or 0
  uint32_t errorCode() const;
  int32_t int32Value() const;
  float singleValue() const;
  double doubleValue() const;
  const std::string& stringValue() const;
  const DispatchPtr& objectValue() const;

  // Conversions with the usual automation coercions; throw VariantError on failure.
  int32_t toInt32() const;  // numbers rounded half to even, strings parsed
  double toDouble() const;
  bool toBool() const;
  std::string toString() const;

  // A readable rendering for messages and test logs, e.g. double:8 or str:"x".
  std::string describe() const;

  // Late-bound calls on the object this variant holds.
  Variant Get(std::string_view member) const;
  void Put(std::string_view member, Variant value) const;
  // The same put, keeping what the provider answers (Word answers nothing; a provider
  // may answer what the put changed).
  Variant PutAnswered(std::string_view member, Variant value) const;
  Variant Call(std::string_view member, std::vector<Variant> args = {}) const;
  Variant CallNamed(std::string_view member, std::vector<NamedArg> named) const;
  // The members of the collection this variant holds, as For Each visits them.
  std::vector<Variant> Items() const;

  // Drops the held object (a release in COM terms).
  void Clear() {
    value_ = std::monostate{};
    byRef_ = false;
  }

 private:
  struct ErrorValue {
    uint32_t code;
  };
  struct BoolValue {
    int16_t value;
  };
  using Storage = std::variant<std::monostate, ErrorValue, BoolValue, int32_t, float, double,
                               std::string, DispatchPtr>;
  Storage value_;
  bool byRef_ = false;
};

struct NamedArg {
  std::string name;
  Variant value;
};

// The omitted-argument marker, passed by reference as the automation convention wants.
Variant EmptyParam();

}  // namespace plenwick::automation
