#pragma once
// A mistake in how plenwick-batch was called.

#include <stdexcept>

namespace plenwick::cli {

// Exit status 2; the message is printed with a pointer to --help.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace plenwick::cli
