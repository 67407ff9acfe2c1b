#include "wordml/crypto/crypto_primitives.h"

#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>

#include "wordml/crypto/encrypted_package.h"

namespace plenwick::wordml::crypto {

namespace {

[[noreturn]] void OpenSslFailed(const char* what) {
  throw EncryptionError(std::string("The cryptography library failed: ") + what + ".");
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

void CryptInto(const EVP_CIPHER* cipher, bool encrypt, ByteSpan key, ByteSpan iv, ByteSpan data,
               std::uint8_t* out) {
  const auto blockSize = static_cast<std::size_t>(EVP_CIPHER_get_block_size(cipher));
  if (key.size != static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher)) ||
      data.size % blockSize != 0 || data.size > static_cast<std::size_t>(INT_MAX)) {
    OpenSslFailed("bad key or data length");
  }
  const auto ivLength = static_cast<std::size_t>(EVP_CIPHER_get_iv_length(cipher));
  if (ivLength != 0 && iv.size != ivLength) OpenSslFailed("bad initialisation vector");
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx ||
      EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data, ivLength ? iv.data : nullptr,
                        encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
    OpenSslFailed("cipher set-up");
  }
  int produced = 0;
  int last = 0;
  if (EVP_CipherUpdate(ctx.get(), out, &produced, data.data, static_cast<int>(data.size)) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out + produced, &last) != 1) {
    OpenSslFailed("cipher");
  }
}

}  // namespace

const EVP_MD* DigestNamed(std::string_view name) {
  const std::string n = Upper(name);
  if (n == "SHA1" || n == "SHA-1") return EVP_sha1();
  if (n == "SHA256" || n == "SHA-256") return EVP_sha256();
  if (n == "SHA384" || n == "SHA-384") return EVP_sha384();
  if (n == "SHA512" || n == "SHA-512") return EVP_sha512();
  return nullptr;
}

const EVP_CIPHER* AesCipher(std::size_t keyBits, std::string_view chaining) {
  const bool cbc = chaining == "CBC";
  if (!cbc && chaining != "ECB") return nullptr;
  switch (keyBits) {
    case 128:
      return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
    case 192:
      return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
    case 256:
      return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    default:
      return nullptr;
  }
}

Hasher::Hasher(const EVP_MD* md)
    : md_(md), ctx_(EVP_MD_CTX_new()), size_(static_cast<std::size_t>(EVP_MD_get_size(md))) {
  if (!ctx_) OpenSslFailed("digest set-up");
}

Hasher::~Hasher() { EVP_MD_CTX_free(ctx_); }

void Hasher::Digest(std::initializer_list<ByteSpan> parts, std::uint8_t* out) {
  if (EVP_DigestInit_ex(ctx_, md_, nullptr) != 1) OpenSslFailed("digest");
  for (const ByteSpan& part : parts) {
    if (part.size && EVP_DigestUpdate(ctx_, part.data, part.size) != 1) OpenSslFailed("digest");
  }
  if (EVP_DigestFinal_ex(ctx_, out, nullptr) != 1) OpenSslFailed("digest");
}

SecretBytes Hasher::Digest(std::initializer_list<ByteSpan> parts) {
  SecretBytes out(size_);
  Digest(parts, out.data());
  return out;
}

Bytes AesCrypt(const EVP_CIPHER* cipher, bool encrypt, ByteSpan key, ByteSpan iv, ByteSpan data) {
  Bytes out(data.size);
  CryptInto(cipher, encrypt, key, iv, data, out.data());
  return out;
}

SecretBytes AesDecryptSecret(const EVP_CIPHER* cipher, ByteSpan key, ByteSpan iv, ByteSpan data) {
  SecretBytes out(data.size);
  CryptInto(cipher, false, key, iv, data, out.data());
  return out;
}

SecretBytes Hmac(const EVP_MD* md, ByteSpan key, ByteSpan data) {
  SecretBytes out(static_cast<std::size_t>(EVP_MD_get_size(md)));
  unsigned int length = 0;
  if (key.size > static_cast<std::size_t>(INT_MAX) ||
      HMAC(md, key.data, static_cast<int>(key.size), data.data, data.size, out.data(), &length) ==
          nullptr) {
    OpenSslFailed("HMAC");
  }
  return out;
}

Bytes RandomBytes(std::size_t size) {
  Bytes out(size);
  if (size && RAND_bytes(out.data(), static_cast<int>(size)) != 1) OpenSslFailed("random bytes");
  return out;
}

SecretBytes RandomSecret(std::size_t size) {
  SecretBytes out(size);
  if (size && RAND_priv_bytes(out.data(), static_cast<int>(size)) != 1) {
    OpenSslFailed("random bytes");
  }
  return out;
}

std::string Base64Encode(ByteSpan data) {
  std::string out(4 * ((data.size + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data,
                                static_cast<int>(data.size));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

bool Base64Decode(std::string_view text, Bytes& out) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) clean.push_back(c);
  }
  if (clean.size() % 4 != 0 || clean.size() > static_cast<std::size_t>(INT_MAX)) return false;
  out.assign(clean.size() / 4 * 3, 0);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                static_cast<int>(clean.size()));
  if (n < 0) return false;
  // EVP_DecodeBlock counts the bytes that the '=' padding stands for.
  std::size_t padding = 0;
  for (std::size_t i = clean.size(); i > 0 && clean[i - 1] == '=' && padding < 2; --i) ++padding;
  out.resize(static_cast<std::size_t>(n) - padding);
  return true;
}

SecretBytes FitToSize(ByteSpan data, std::size_t size, std::uint8_t pad) {
  SecretBytes out(size);
  const std::size_t kept = std::min(size, data.size);
  std::copy(data.data, data.data + kept, out.data());
  std::fill(out.data() + kept, out.data() + size, pad);
  return out;
}

bool EqualBytes(ByteSpan a, ByteSpan b) {
  return a.size == b.size && CRYPTO_memcmp(a.data, b.data, a.size) == 0;
}

}  // namespace plenwick::wordml::crypto
