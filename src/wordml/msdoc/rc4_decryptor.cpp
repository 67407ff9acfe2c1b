#include "wordml/msdoc/rc4_decryptor.h"

#include <openssl/evp.h>

#include <array>

#include "wordml/crypto/crypto_primitives.h"
#include "wordml/crypto/password_hash.h"
#include "wordml/msdoc/word97_error.h"

namespace plenwick::wordml::msdoc {

using crypto::ByteSpan;
using crypto::Hasher;
using crypto::ReadLe16;
using crypto::ReadLe32;
using crypto::SecretBytes;

namespace {

constexpr std::size_t kBlockSize = 512;
constexpr std::uint32_t kAlgRc4 = 0x6801;
constexpr std::uint32_t kAlgSha1 = 0x8004;

void NeedHeader(ByteSpan header, std::size_t size) {
  if (header.size < size) ThrowDamaged("its encryption header is cut short");
}

}  // namespace

const char* EncryptionKindName(EncryptionKind kind) {
  switch (kind) {
    case EncryptionKind::None: return "";
    case EncryptionKind::Rc4: return "RC4";
    case EncryptionKind::Rc4CryptoApi: return "RC4 CryptoAPI";
    case EncryptionKind::XorObfuscation: return "XOR obfuscation";
  }
  return "";
}

void Rc4Apply(ByteSpan key, std::uint8_t* data, std::size_t size) {
  std::array<std::uint8_t, 256> s;
  for (std::size_t i = 0; i < 256; ++i) s[i] = static_cast<std::uint8_t>(i);
  std::uint8_t j = 0;
  for (std::size_t i = 0; i < 256; ++i) {
    j = static_cast<std::uint8_t>(j + s[i] + key.data[i % key.size]);
    std::swap(s[i], s[j]);
  }
  std::uint8_t a = 0, b = 0;
  for (std::size_t n = 0; n < size; ++n) {
    a = static_cast<std::uint8_t>(a + 1);
    b = static_cast<std::uint8_t>(b + s[a]);
    std::swap(s[a], s[b]);
    data[n] ^= s[static_cast<std::uint8_t>(s[a] + s[b])];
  }
  // The key stream state is key material too.
  OPENSSL_cleanse(s.data(), s.size());
}

Rc4Decryptor::Rc4Decryptor(ByteSpan header, const std::string& password) {
  NeedHeader(header, 4);
  const std::uint16_t major = ReadLe16(header.data), minor = ReadLe16(header.data + 2);
  const SecretBytes secret = crypto::PasswordUtf16(password);
  ByteSpan verifier, verifierHash;
  if (major == 1 && minor == 1) {
    // Salt, encrypted verifier and its encrypted MD5, 16 bytes each.
    NeedHeader(header, 52);
    const ByteSpan salt(header.data + 4, 16);
    verifier = ByteSpan(header.data + 20, 16);
    verifierHash = ByteSpan(header.data + 36, 16);
    Hasher md5(EVP_md5());
    SecretBytes h0 = md5.Digest({secret});
    SecretBytes spun(16 * 21);
    for (std::size_t i = 0; i < 16; ++i) {
      std::copy(h0.data(), h0.data() + 5, spun.data() + 21 * i);
      std::copy(salt.data, salt.data + 16, spun.data() + 21 * i + 5);
    }
    hash_ = md5.Digest({spun});
    hash_.Truncate(5);
    kind_ = EncryptionKind::Rc4;
  } else if ((major == 2 || major == 3 || major == 4) && minor == 2) {
    NeedHeader(header, 12);
    const std::uint32_t headerSize = ReadLe32(header.data + 8);
    if (headerSize < 32 || headerSize > header.size - 12) ThrowDamaged("its encryption header is cut short");
    const std::uint8_t* h = header.data + 12;
    const std::uint32_t algId = ReadLe32(h + 8), algIdHash = ReadLe32(h + 12);
    std::uint32_t keyBits = ReadLe32(h + 16);
    if (keyBits == 0) keyBits = 40;
    if ((algId != kAlgRc4 && algId != 0) || (algIdHash != kAlgSha1 && algIdHash != 0) ||
        keyBits < 40 || keyBits > 128 || keyBits % 8 != 0) {
      ThrowUnsupported("A document encrypted with an algorithm other than RC4 and SHA-1");
    }
    const std::size_t v = 12 + headerSize;
    NeedHeader(header, v + 4 + 16 + 16 + 4 + 20);
    if (ReadLe32(header.data + v) != 16) ThrowDamaged("its encryption salt has a wrong size");
    const ByteSpan salt(header.data + v + 4, 16);
    verifier = ByteSpan(header.data + v + 20, 16);
    if (ReadLe32(header.data + v + 36) != 20) ThrowDamaged("its password verifier has a wrong size");
    verifierHash = ByteSpan(header.data + v + 40, 20);
    Hasher sha1(EVP_sha1());
    hash_ = sha1.Digest({salt, secret});
    keyBytes_ = keyBits / 8;
    kind_ = EncryptionKind::Rc4CryptoApi;
  } else {
    ThrowUnsupported("A document encrypted with version " + std::to_string(major) + "." +
                     std::to_string(minor) + " of RC4 encryption");
  }

  // The verifier and its hash are one RC4 stream under the key of block 0.
  SecretBytes check(verifier.size + verifierHash.size);
  std::copy(verifier.data, verifier.data + verifier.size, check.data());
  std::copy(verifierHash.data, verifierHash.data + verifierHash.size, check.data() + verifier.size);
  const SecretBytes key = BlockKey(0);
  Rc4Apply(key, check.data(), check.size());
  Hasher hasher(kind_ == EncryptionKind::Rc4 ? EVP_md5() : EVP_sha1());
  const SecretBytes digest = hasher.Digest({ByteSpan(check.data(), verifier.size)});
  if (!crypto::EqualBytes(digest, ByteSpan(check.data() + verifier.size, verifierHash.size))) {
    throw Word97Error(Word97Error::Kind::WrongPassword, kWrongPasswordMessage);
  }
}

SecretBytes Rc4Decryptor::BlockKey(std::uint32_t block) const {
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(block), static_cast<std::uint8_t>(block >> 8),
                             static_cast<std::uint8_t>(block >> 16), static_cast<std::uint8_t>(block >> 24)};
  if (kind_ == EncryptionKind::Rc4) {
    Hasher md5(EVP_md5());
    return md5.Digest({hash_, ByteSpan(b, 4)});
  }
  Hasher sha1(EVP_sha1());
  SecretBytes key = sha1.Digest({hash_, ByteSpan(b, 4)});
  key.Truncate(keyBytes_);
  if (keyBytes_ == 5) {
    // 40-bit keys go to RC4 as 128 bits, the rest zero.
    SecretBytes padded(16);
    std::copy(key.data(), key.data() + 5, padded.data());
    return padded;
  }
  return key;
}

void Rc4Decryptor::Decrypt(std::uint8_t* data, std::size_t size) const {
  for (std::size_t at = 0, block = 0; at < size; at += kBlockSize, ++block) {
    const SecretBytes key = BlockKey(static_cast<std::uint32_t>(block));
    Rc4Apply(key, data + at, std::min(kBlockSize, size - at));
  }
}

}  // namespace plenwick::wordml::msdoc
