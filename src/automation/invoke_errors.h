#pragma once
// The errors of a late-bound call that asked for what an object does not have: every
// provider's objects raise them with the same code and text. Each raises AutomationError.

#include <cstddef>
#include <string>
#include <string_view>

#include "automation/dispatch.h"

namespace plenwick::automation {

// No member of that name, or none that can be reached with that kind of call.
[[noreturn]] void ThrowUnknownMember(std::string_view typeName, const std::string& member,
                                     CallKind kind);

// A required argument is missing; `argument` names it when known.
[[noreturn]] void ThrowArgumentNotOptional(const std::string& member,
                                           std::string_view argument = {});

// More positional arguments than the member takes.
[[noreturn]] void ThrowWrongArgumentCount(const std::string& member, size_t most);

// Raises what a member's handler raised (call it inside a catch block) as the member's
// AutomationError: an AutomationError as it is, a VariantError as a type mismatch, any
// other std::exception as the provider's own error with its text. Anything else passes.
[[noreturn]] void RethrowAsAutomationError(const std::string& member);

// A call that cannot be honoured, with the text a user is shown.
[[noreturn]] void Fail(const std::string& member, const std::string& message);

}  // namespace plenwick::automation
