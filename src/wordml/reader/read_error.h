#pragma once
// Why a built-in reader cannot read a document; what() is the message a user is shown.

#include <stdexcept>
#include <string>

namespace plenwick::wordml::reader {

class ReadError : public std::runtime_error {
 public:
  enum class Kind {
    Damaged,      // the file breaks its format's rules
    Unsupported,  // a valid file of a kind the reader does not read (an encrypted one, ...)
  };
  ReadError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// "The RTF document is damaged: <why>."
[[noreturn]] inline void ThrowDamaged(const std::string& format, const std::string& why) {
  throw ReadError(ReadError::Kind::Damaged, "The " + format + " document is damaged: " + why + ".");
}

}  // namespace plenwick::wordml::reader
