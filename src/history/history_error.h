#pragma once
// A run record that cannot be written, found or read; the message says which record and
// what is wrong, as a sentence a user can act on.

#include <stdexcept>

namespace plenwick::history {

class HistoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace plenwick::history
