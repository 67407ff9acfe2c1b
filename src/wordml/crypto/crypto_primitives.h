#pragma once
// Thin wrappers over OpenSSL: digests, AES without padding, HMAC, random bytes, base64.
// Failures inside OpenSSL raise EncryptionError.

#include <openssl/evp.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "wordml/crypto/byte_span.h"
#include "wordml/crypto/secret_bytes.h"

namespace plenwick::wordml::crypto {

// The digest named in an agile descriptor ("SHA1", "SHA-1", "SHA256", "SHA384", "SHA512"),
// or nullptr for a name this build does not read.
const EVP_MD* DigestNamed(std::string_view name);

// The AES cipher for a key size in bits and a chaining mode ("CBC" or "ECB"), or nullptr.
const EVP_CIPHER* AesCipher(std::size_t keyBits, std::string_view chaining);

// A reusable digest context: the spin loops hash many short inputs in a row.
class Hasher {
 public:
  explicit Hasher(const EVP_MD* md);
  ~Hasher();
  Hasher(const Hasher&) = delete;
  Hasher& operator=(const Hasher&) = delete;

  std::size_t Size() const { return size_; }
  // Hashes the concatenation of the parts into out (Size() bytes).
  void Digest(std::initializer_list<ByteSpan> parts, std::uint8_t* out);
  SecretBytes Digest(std::initializer_list<ByteSpan> parts);

 private:
  const EVP_MD* md_;
  EVP_MD_CTX* ctx_;
  std::size_t size_;
};

// AES over whole blocks, no padding: the length must be a multiple of the block size.
Bytes AesCrypt(const EVP_CIPHER* cipher, bool encrypt, ByteSpan key, ByteSpan iv, ByteSpan data);
SecretBytes AesDecryptSecret(const EVP_CIPHER* cipher, ByteSpan key, ByteSpan iv, ByteSpan data);

SecretBytes Hmac(const EVP_MD* md, ByteSpan key, ByteSpan data);

Bytes RandomBytes(std::size_t size);
SecretBytes RandomSecret(std::size_t size);

std::string Base64Encode(ByteSpan data);
// Returns false for text that is not base64.
bool Base64Decode(std::string_view text, Bytes& out);

// Bytes cut or padded with `pad` to exactly `size` (the agile rule for keys and IVs).
SecretBytes FitToSize(ByteSpan data, std::size_t size, std::uint8_t pad = 0x36);

// Compares in constant time.
bool EqualBytes(ByteSpan a, ByteSpan b);

}  // namespace plenwick::wordml::crypto
