#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace plenwick::automation {

// A failed late-bound call. what() is the provider's description alone, the text a
// user is shown; the member name is kept beside it for diagnostics.
class AutomationError : public std::runtime_error {
 public:
  AutomationError(std::string member, const std::string& description, uint32_t code = 0x80020009u)
      : std::runtime_error(description), member_(std::move(member)), code_(code) {}

  const std::string& member() const { return member_; }
  std::string description() const { return what(); }
  // An HRESULT-style code; DISP_E_EXCEPTION (0x80020009) unless the provider says otherwise.
  uint32_t code() const { return code_; }

 private:
  std::string member_;
  uint32_t code_;
};

// Raised by a provider that only reads documents, for a call it cannot answer without
// changing the document (or that it does not know): a router may reopen the document in a
// provider that writes and make the call there.
constexpr uint32_t kNeedsEditingProvider = 0x800A0FA1u;

// A value that cannot be converted to the type asked for.
class VariantError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace plenwick::automation
