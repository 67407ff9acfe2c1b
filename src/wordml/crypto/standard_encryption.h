#pragma once
// ECMA-376 standard encryption (Office 2007): AES in ECB mode with a SHA-1 key derived
// from the password, checked with an encrypted verifier.

#include <string>
#include <string_view>

#include "wordml/crypto/byte_span.h"

namespace plenwick::wordml::crypto {

// encryptionInfo is the whole EncryptionInfo stream (version 2.2, 3.2 or 4.2). Raises
// PasswordError for a wrong password, EncryptionError for RC4 or damaged data.
std::string DecryptStandard(ByteSpan encryptionInfo, ByteSpan encryptedPackage,
                            std::string_view password);

}  // namespace plenwick::wordml::crypto
