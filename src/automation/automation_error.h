#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "automation/hresults.h"

namespace plenwick::automation {

// A failed late-bound call. what() is the provider's description alone, the text a
// user is shown; the member name is kept beside it for diagnostics.
class AutomationError : public std::runtime_error {
 public:
  AutomationError(std::string member, const std::string& description, uint32_t code = kException)
      : std::runtime_error(description), member_(std::move(member)), code_(code) {}

  const std::string& member() const { return member_; }
  std::string description() const { return what(); }
  // An HRESULT-style code (automation/hresults.h); kException unless the provider says otherwise.
  uint32_t code() const { return code_; }

 private:
  std::string member_;
  uint32_t code_;
};

// A value that cannot be converted to the type asked for.
class VariantError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace plenwick::automation
