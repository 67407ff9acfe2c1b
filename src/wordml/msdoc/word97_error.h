#pragma once
// Why a Word 97-2003 document cannot be read; what() is the message a user is shown.

#include <stdexcept>
#include <string>

namespace plenwick::wordml::msdoc {

class Word97Error : public std::runtime_error {
 public:
  enum class Kind {
    Damaged,        // the file breaks the format's rules
    Unsupported,    // a valid file of a kind this reader does not read (Word 6.0/95, ...)
    WrongPassword,  // encrypted, and the password given does not open it
  };
  Word97Error(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

inline const char kWrongPasswordMessage[] =
    "The password is incorrect. The document cannot be opened.";

[[noreturn]] inline void ThrowDamaged(const std::string& why) {
  throw Word97Error(Word97Error::Kind::Damaged,
                    "The Word 97-2003 document is damaged: " + why + ".");
}

[[noreturn]] inline void ThrowUnsupported(const std::string& what) {
  throw Word97Error(Word97Error::Kind::Unsupported,
                    what + " cannot be read by the built-in Word 97-2003 reader.");
}

}  // namespace plenwick::wordml::msdoc
