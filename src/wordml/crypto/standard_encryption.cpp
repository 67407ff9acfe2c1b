#include "wordml/crypto/standard_encryption.h"

#include <algorithm>

#include "wordml/crypto/crypto_messages.h"
#include "wordml/crypto/crypto_primitives.h"
#include "wordml/crypto/encrypted_package.h"
#include "wordml/crypto/password_hash.h"

namespace plenwick::wordml::crypto {

namespace {

constexpr std::uint32_t kSpinCount = 50000;
constexpr std::uint32_t kFlagCryptoApi = 0x04;
constexpr std::uint32_t kFlagExternal = 0x10;
constexpr std::uint32_t kFlagAes = 0x20;
constexpr std::uint32_t kAlgRc4 = 0x6801;
constexpr std::uint32_t kAlgAes128 = 0x660E;
constexpr std::uint32_t kAlgAes192 = 0x660F;
constexpr std::uint32_t kAlgAes256 = 0x6610;
constexpr std::uint32_t kAlgSha1 = 0x8004;

struct StandardHeader {
  std::uint32_t flags = 0;
  std::uint32_t algId = 0;
  std::uint32_t algIdHash = 0;
  std::uint32_t keyBits = 0;
  Bytes salt;
  Bytes encryptedVerifier;
  std::uint32_t verifierHashSize = 0;
  Bytes encryptedVerifierHash;
};

[[noreturn]] void Broken(const char* what) { throw EncryptionError(messages::Damaged(what)); }

StandardHeader ParseHeader(ByteSpan info) {
  // Version (4), flags (4), header size (4), header, then the verifier.
  if (info.size < 12) Broken("its encryption header is cut short");
  StandardHeader h;
  const std::uint32_t headerSize = ReadLe32(info.data + 8);
  if (headerSize < 32 || headerSize > info.size - 12) Broken("its encryption header is cut short");
  const std::uint8_t* header = info.data + 12;
  h.flags = ReadLe32(header);
  h.algId = ReadLe32(header + 8);
  h.algIdHash = ReadLe32(header + 12);
  h.keyBits = ReadLe32(header + 16);

  ByteSpan verifier = info.From(12 + headerSize);
  if (verifier.size < 4) Broken("its password verifier is cut short");
  const std::uint32_t saltSize = ReadLe32(verifier.data);
  if (saltSize != 16 || verifier.size < 4 + 16 + 16 + 4)
    Broken("its password verifier is cut short");
  h.salt.assign(verifier.data + 4, verifier.data + 20);
  h.encryptedVerifier.assign(verifier.data + 20, verifier.data + 36);
  h.verifierHashSize = ReadLe32(verifier.data + 36);
  const ByteSpan rest = verifier.From(40);
  // AES pads the 20-byte SHA-1 hash to 32 bytes; RC4 leaves it at 20.
  h.encryptedVerifierHash.assign(rest.data, rest.data + std::min<std::size_t>(rest.size, 32));
  return h;
}

const EVP_CIPHER* CipherFor(const StandardHeader& h) {
  if ((h.flags & kFlagExternal) != 0)
    throw EncryptionError(messages::NotSupported("an external encryption provider"));
  if (h.algId == kAlgRc4 || ((h.flags & kFlagAes) == 0 && h.algId == 0)) {
    throw EncryptionError(messages::NotSupported("RC4 (CryptoAPI)"));
  }
  const bool aesId =
      h.algId == kAlgAes128 || h.algId == kAlgAes192 || h.algId == kAlgAes256 || h.algId == 0;
  if (!aesId || (h.flags & kFlagAes) == 0 || (h.flags & kFlagCryptoApi) == 0) {
    throw EncryptionError(
        messages::NotSupported("the cipher with identifier " + std::to_string(h.algId)));
  }
  if (h.algIdHash != 0 && h.algIdHash != kAlgSha1) {
    throw EncryptionError(
        messages::NotSupported("the hash with identifier " + std::to_string(h.algIdHash)));
  }
  // A zero algorithm id with the AES flag means AES-128.
  const std::uint32_t keyBits = h.algId == 0 ? 128 : h.keyBits;
  const std::uint32_t expectedBits = h.algId == kAlgAes192   ? 192
                                     : h.algId == kAlgAes256 ? 256
                                                             : 128;
  if (keyBits != expectedBits) Broken("its key size does not match its cipher");
  return AesCipher(keyBits, "ECB");
}

// The key: the iterated SHA-1 hash, finished with block 0 and stretched as CryptDeriveKey does.
SecretBytes StandardKey(const StandardHeader& h, std::size_t keyBytes, std::string_view password) {
  const SecretBytes passwordUtf16 = PasswordUtf16(password);
  const SecretBytes hash = IteratedPasswordHash(EVP_sha1(), h.salt, passwordUtf16, kSpinCount);
  Hasher sha1(EVP_sha1());
  const std::uint8_t block0[4] = {0, 0, 0, 0};
  const SecretBytes finalHash = sha1.Digest({hash, ByteSpan(block0, 4)});
  SecretBytes inner(64);
  SecretBytes outer(64);
  for (std::size_t i = 0; i < 64; ++i) {
    const std::uint8_t b = i < finalHash.size() ? finalHash[i] : 0;
    inner[i] = static_cast<std::uint8_t>(0x36 ^ b);
    outer[i] = static_cast<std::uint8_t>(0x5c ^ b);
  }
  SecretBytes derived(2 * sha1.Size());
  sha1.Digest({inner}, derived.data());
  sha1.Digest({outer}, derived.data() + sha1.Size());
  derived.Truncate(keyBytes);
  return derived;
}

}  // namespace

std::string DecryptStandard(ByteSpan encryptionInfo, ByteSpan encryptedPackage,
                            std::string_view password) {
  const StandardHeader h = ParseHeader(encryptionInfo);
  const EVP_CIPHER* cipher = CipherFor(h);
  if (h.encryptedVerifierHash.size() != 32) Broken("its password verifier is cut short");
  if (encryptedPackage.size < 8) Broken("its package stream is too short");
  const std::uint64_t declared = ReadLe64(encryptedPackage.data);
  const ByteSpan data = encryptedPackage.From(8);
  const std::size_t used =
      (static_cast<std::size_t>(std::min<std::uint64_t>(declared, data.size)) + 15) / 16 * 16;
  if (declared > data.size || used > data.size) {
    Broken("its package stream is shorter than it states");
  }

  RequirePassword(password);
  const auto keyBytes = static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher));
  const SecretBytes key = StandardKey(h, keyBytes, password);
  const SecretBytes verifier = AesDecryptSecret(cipher, key, {}, h.encryptedVerifier);
  SecretBytes verifierHash = AesDecryptSecret(cipher, key, {}, h.encryptedVerifierHash);
  verifierHash.Truncate(20);
  Hasher sha1(EVP_sha1());
  if (!EqualBytes(sha1.Digest({verifier}), verifierHash))
    throw PasswordError(messages::kWrongPassword);

  Bytes plain = AesCrypt(cipher, false, key, {}, data.First(used));
  return std::string(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(declared));
}

}  // namespace plenwick::wordml::crypto
