#pragma once
// ECMA-376 agile encryption of a whole package: the password wraps a random package key;
// the package is encrypted in 4096-byte segments and guarded by an HMAC.

#include <cstdint>
#include <string>
#include <string_view>

#include "wordml/crypto/byte_span.h"
#include "wordml/crypto/secret_bytes.h"

namespace plenwick::wordml::crypto {

// Decrypts the EncryptedPackage stream with the password. descriptorXml is the
// EncryptionInfo stream after its 8-byte header. Raises PasswordError for a wrong password,
// EncryptionError for parameters not read here or damaged data.
std::string DecryptAgile(ByteSpan descriptorXml, ByteSpan encryptedPackage,
                         std::string_view password);

struct AgileOutput {
  Bytes encryptionInfo;    // version header + descriptor
  Bytes encryptedPackage;  // size + encrypted segments
};

// Encrypts with AES-256-CBC, SHA-512, 16-byte salts, a data integrity HMAC and the given spin
// count; the password key is derived once.
AgileOutput EncryptAgile(std::string_view package, std::string_view password,
                         std::uint32_t spinCount = 100000);

}  // namespace plenwick::wordml::crypto
