#pragma once
// The error a document's package is refused with. The parts' XML is refused with it as
// much as the zip archive, so it lives here, below both the XML and the package code.

#include <stdexcept>

namespace plenwick::wordml {

// The package is damaged, hostile or not what it claims; what() is the user's message.
class PackageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace plenwick::wordml
