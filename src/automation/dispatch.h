#pragma once
// The late-bound object interface every provider implements: members are reached by
// name, with one of three call kinds, positional and named arguments.

#include <string>
#include <vector>

#include "automation/variant.h"

namespace plenwick::automation {

enum class CallKind { Get, Put, Method };

const char* CallKindName(CallKind kind);

struct CallArgs {
  // In the order the caller wrote them (not reversed as IDispatch stores them).
  // For a Put, the value being assigned is the last positional argument.
  std::vector<Variant> positional;
  std::vector<NamedArg> named;
};

class Dispatch {
 public:
  virtual ~Dispatch() = default;

  // Looks the member up by name and invokes it. Failures are raised as AutomationError.
  // Arguments are passed by reference so that a provider may write back by-ref values.
  virtual Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) = 0;

  // The members of a collection in the order For Each visits them (IDispatch's _NewEnum).
  // Objects that are not collections raise AutomationError.
  virtual std::vector<Variant> Enumerate();

  // Not a member of the object model: the engine that serves the documents this
  // application object opened last, for an application that hands documents on to other
  // engines; empty when the object serves them itself.
  virtual std::string ServingEngine() const { return {}; }
};

}  // namespace plenwick::automation
