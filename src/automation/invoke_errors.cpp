#include "automation/invoke_errors.h"

#include <exception>

#include "automation/automation_error.h"

namespace plenwick::automation {

void ThrowUnknownMember(std::string_view typeName, const std::string& member, CallKind kind) {
  throw AutomationError(member,
                        "Unknown name: " + std::string(typeName) + " has no member " + member +
                            (kind == CallKind::Put ? " that can be set" : ""),
                        kUnknownName);
}

void ThrowArgumentNotOptional(const std::string& member, std::string_view argument) {
  std::string message = "Argument not optional";
  if (!argument.empty()) message += ": " + std::string(argument);
  throw AutomationError(member, message, kBadParamCount);
}

void ThrowWrongArgumentCount(const std::string& member, size_t most) {
  throw AutomationError(member,
                        "Wrong number of arguments: " + member + " takes " +
                            (most == 0 ? std::string("none") : "at most " + std::to_string(most)),
                        kBadParamCount);
}

void RethrowAsAutomationError(const std::string& member) {
  try {
    throw;
  } catch (const AutomationError&) {
    throw;
  } catch (const VariantError& e) {
    throw AutomationError(member, std::string("Type mismatch: ") + e.what(), kTypeMismatch);
  } catch (const std::exception& e) {
    // Errors of the document layers carry the text a user is to see.
    throw AutomationError(member, e.what());
  }
}

void Fail(const std::string& member, const std::string& message) {
  throw AutomationError(member, message);
}

}  // namespace plenwick::automation
