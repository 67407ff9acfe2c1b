#pragma once
// The XML descriptor of agile encryption (the EncryptionInfo stream after its 8-byte
// version header): parsing and writing.

#include <cstdint>
#include <optional>
#include <string>

#include "wordml/crypto/byte_span.h"
#include "wordml/crypto/secret_bytes.h"

namespace plenwick::wordml::crypto {

// Cipher and hash parameters as one element of the descriptor states them.
struct AgileParameters {
  std::uint32_t saltSize = 0;
  std::uint32_t blockSize = 0;
  std::uint32_t keyBits = 0;
  std::uint32_t hashSize = 0;
  std::string cipherAlgorithm;  // "AES"
  std::string cipherChaining;   // "ChainingModeCBC"
  std::string hashAlgorithm;    // "SHA512", ...
  Bytes salt;
};

// The password key encryptor: how the package key is wrapped with the password.
struct AgilePasswordKey {
  AgileParameters params;
  std::uint32_t spinCount = 0;
  Bytes encryptedVerifierHashInput;
  Bytes encryptedVerifierHashValue;
  Bytes encryptedKeyValue;
};

struct AgileDataIntegrity {
  Bytes encryptedHmacKey;
  Bytes encryptedHmacValue;
};

struct AgileDescriptor {
  AgileParameters keyData;
  std::optional<AgileDataIntegrity> dataIntegrity;
  std::optional<AgilePasswordKey> passwordKey;  // absent when only certificates open the file
};

// Raises EncryptionError when the XML is not a usable descriptor.
AgileDescriptor ParseAgileDescriptor(ByteSpan xml);

std::string WriteAgileDescriptor(const AgileDescriptor& descriptor);

}  // namespace plenwick::wordml::crypto
