#pragma once
// The salted, iterated password hash both ECMA-376 encryptions start from.

#include <openssl/evp.h>

#include <cstdint>
#include <string_view>

#include "wordml/crypto/byte_span.h"
#include "wordml/crypto/secret_bytes.h"

namespace plenwick::wordml::crypto {

// The password as UTF-16LE code units, from UTF-8 (invalid bytes become U+FFFD).
SecretBytes PasswordUtf16(std::string_view utf8);

// Raises PasswordError when a protected document is opened without a password. Called
// once the encryption is known to be readable, so that "not supported" wins over this.
void RequirePassword(std::string_view password);

// H0 = H(salt + password); Hn = H(LE32(n - 1) + Hn-1) for spinCount rounds.
SecretBytes IteratedPasswordHash(const EVP_MD* md, ByteSpan salt, ByteSpan passwordUtf16,
                                 std::uint32_t spinCount);

}  // namespace plenwick::wordml::crypto
