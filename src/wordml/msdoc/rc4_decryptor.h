#pragma once
// RC4 encryption of Word 97-2003 documents, in its two forms: the original one (MD5 keys)
// and the CryptoAPI one (SHA-1 keys, 40 to 128 bits). Both re-key RC4 every 512 bytes
// of a stream with the block's number.

#include <cstddef>
#include <cstdint>
#include <string>

#include "wordml/crypto/byte_span.h"
#include "wordml/crypto/secret_bytes.h"

namespace plenwick::wordml::msdoc {

enum class EncryptionKind { None, Rc4, Rc4CryptoApi, XorObfuscation };

// "RC4", "RC4 CryptoAPI", ...; empty for None.
const char* EncryptionKindName(EncryptionKind kind);

class Rc4Decryptor {
 public:
  // Reads the encryption header at the start of the table stream and checks the password
  // (UTF-8) against its verifier. Raises Word97Error: WrongPassword, Unsupported for other
  // algorithms, Damaged for a header cut short.
  Rc4Decryptor(crypto::ByteSpan header, const std::string& password);

  EncryptionKind kind() const { return kind_; }

  // Decrypts a whole stream in place, counting blocks from its first byte.
  void Decrypt(std::uint8_t* data, std::size_t size) const;

 private:
  crypto::SecretBytes BlockKey(std::uint32_t block) const;

  EncryptionKind kind_ = EncryptionKind::Rc4;
  crypto::SecretBytes hash_;   // what every block key is derived from
  std::size_t keyBytes_ = 16;  // CryptoAPI: the key size; 40-bit keys are padded to 16
};

// Plain RC4 (the cipher has no place in OpenSSL's default provider any more).
void Rc4Apply(crypto::ByteSpan key, std::uint8_t* data, std::size_t size);

// The password as UTF-16LE, as both key derivations take it.
crypto::SecretBytes PasswordUtf16(const std::string& utf8);

}  // namespace plenwick::wordml::msdoc
