// Placeholder used until the compound-file reader and the ciphers are built: every
// encrypted document is refused with a clear message rather than misread.

#include "wordml/crypto/encrypted_package.h"

#include <cstring>

namespace plenwick::wordml::crypto {

CompoundKind ClassifyCompoundFile(std::string_view bytes) {
  static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
    return CompoundKind::NotCompound;
  }
  return CompoundKind::Other;
}

std::string DecryptPackage(std::string_view, std::string_view) {
  throw EncryptionError("Password-protected documents are not supported by this build.");
}

std::string EncryptPackage(std::string_view, std::string_view) {
  throw EncryptionError("Saving with a password is not supported by this build.");
}

}  // namespace plenwick::wordml::crypto
