#include "wordml/crypto/agile_encryption.h"

#include <algorithm>

#include "wordml/crypto/agile_descriptor.h"
#include "wordml/crypto/crypto_messages.h"
#include "wordml/crypto/crypto_primitives.h"
#include "wordml/crypto/encrypted_package.h"
#include "wordml/crypto/password_hash.h"

namespace plenwick::wordml::crypto {

namespace {

// Block keys that make one password hash yield distinct keys for distinct jobs.
const std::uint8_t kVerifierInputBlock[8] = {0xfe, 0xa7, 0xd2, 0x76, 0x3b, 0x4b, 0x9e, 0x79};
const std::uint8_t kVerifierValueBlock[8] = {0xd7, 0xaa, 0x0f, 0x6d, 0x30, 0x61, 0x34, 0x4e};
const std::uint8_t kKeyValueBlock[8] = {0x14, 0x6e, 0x0b, 0xe7, 0xab, 0xac, 0xd0, 0xd6};
const std::uint8_t kHmacKeyBlock[8] = {0x5f, 0xb2, 0xad, 0x01, 0x0c, 0xb9, 0xe1, 0xf6};
const std::uint8_t kHmacValueBlock[8] = {0xa0, 0x67, 0x7f, 0x02, 0xb2, 0x2c, 0x84, 0x33};

constexpr std::size_t kSegmentSize = 4096;
constexpr std::uint32_t kMaxSpinCount = 10000000;  // the largest the format allows
constexpr std::size_t kMaxSaltSize = 65536;

// The hash and cipher an element of the descriptor names, checked for use.
struct Suite {
  const EVP_MD* md = nullptr;
  const EVP_CIPHER* cipher = nullptr;
  std::size_t keyBytes = 0;
  std::size_t blockSize = 0;
  std::size_t hashSize = 0;
};

Suite SuiteFor(const AgileParameters& p) {
  Suite s;
  s.md = DigestNamed(p.hashAlgorithm);
  if (!s.md) throw EncryptionError(messages::NotSupported("the hash algorithm " + p.hashAlgorithm));
  if (p.cipherAlgorithm != "AES") {
    throw EncryptionError(messages::NotSupported("the cipher " + p.cipherAlgorithm));
  }
  if (p.cipherChaining != "ChainingModeCBC") {
    throw EncryptionError(messages::NotSupported("the chaining mode " + p.cipherChaining));
  }
  s.cipher = AesCipher(p.keyBits, "CBC");
  if (!s.cipher) {
    throw EncryptionError(
        messages::NotSupported("AES with a " + std::to_string(p.keyBits) + "-bit key"));
  }
  if (p.blockSize != 16) throw EncryptionError(messages::Damaged("its cipher block size is wrong"));
  if (p.salt.empty() || p.salt.size() > kMaxSaltSize) {
    throw EncryptionError(messages::Damaged("its salt is missing or too long"));
  }
  s.keyBytes = p.keyBits / 8;
  s.blockSize = p.blockSize;
  s.hashSize = static_cast<std::size_t>(EVP_MD_get_size(s.md));
  return s;
}

std::size_t RoundUp(std::size_t n, std::size_t block) { return (n + block - 1) / block * block; }

SecretBytes DerivedKey(Hasher& hasher, const SecretBytes& passwordHash, const std::uint8_t* block,
                       std::size_t keyBytes) {
  return FitToSize(hasher.Digest({passwordHash, ByteSpan(block, 8)}), keyBytes);
}

// The IV of a job keyed by the key-data salt: H(salt + blockKey), cut or padded to a block.
SecretBytes SaltedIv(Hasher& hasher, ByteSpan salt, ByteSpan blockKey, std::size_t blockSize) {
  return FitToSize(hasher.Digest({salt, blockKey}), blockSize);
}

SecretBytes DecryptPart(const Suite& s, const SecretBytes& key, ByteSpan iv, ByteSpan data,
                        std::size_t keep) {
  if (data.size % s.blockSize != 0 || data.size < keep) {
    throw EncryptionError(messages::Damaged("an encrypted key has a wrong length"));
  }
  SecretBytes plain = AesDecryptSecret(s.cipher, key, iv, data);
  plain.Truncate(keep);
  return plain;
}

Bytes EncryptPart(const Suite& s, const SecretBytes& key, ByteSpan iv, ByteSpan data) {
  const SecretBytes padded = FitToSize(data, RoundUp(data.size, s.blockSize), 0);
  return AesCrypt(s.cipher, true, key, iv, padded);
}

// Runs the cipher over whole segments, each with the IV H(salt + LE32(segment index)).
void CryptSegments(const Suite& s, const SecretBytes& key, ByteSpan salt, bool encrypt, ByteSpan in,
                   std::uint8_t* out) {
  Hasher hasher(s.md);
  std::uint32_t index = 0;
  for (std::size_t at = 0; at < in.size; at += kSegmentSize, ++index) {
    const std::uint8_t indexBytes[4] = {
        static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(index >> 8),
        static_cast<std::uint8_t>(index >> 16), static_cast<std::uint8_t>(index >> 24)};
    const SecretBytes iv = SaltedIv(hasher, salt, ByteSpan(indexBytes, 4), s.blockSize);
    const ByteSpan segment(in.data + at, std::min(kSegmentSize, in.size - at));
    const Bytes result = AesCrypt(s.cipher, encrypt, key, iv, segment);
    std::copy(result.begin(), result.end(), out + at);
  }
}

// The package key, after checking the password against the verifier.
SecretBytes UnwrapPackageKey(const AgilePasswordKey& k, const Suite& s, std::size_t packageKeyBytes,
                             std::string_view password) {
  const SecretBytes passwordUtf16 = PasswordUtf16(password);
  const SecretBytes hash = IteratedPasswordHash(s.md, k.params.salt, passwordUtf16, k.spinCount);
  Hasher hasher(s.md);
  const SecretBytes iv = FitToSize(k.params.salt, s.blockSize);

  const SecretBytes verifierInput =
      DecryptPart(s, DerivedKey(hasher, hash, kVerifierInputBlock, s.keyBytes), iv,
                  k.encryptedVerifierHashInput,
                  std::min<std::size_t>(k.params.salt.size(), k.encryptedVerifierHashInput.size()));
  const SecretBytes verifierHash =
      DecryptPart(s, DerivedKey(hasher, hash, kVerifierValueBlock, s.keyBytes), iv,
                  k.encryptedVerifierHashValue, s.hashSize);
  if (!EqualBytes(hasher.Digest({verifierInput}), verifierHash)) {
    throw PasswordError(messages::kWrongPassword);
  }
  return DecryptPart(s, DerivedKey(hasher, hash, kKeyValueBlock, s.keyBytes), iv,
                     k.encryptedKeyValue, packageKeyBytes);
}

void CheckIntegrity(const Suite& s, const AgileParameters& keyData, const SecretBytes& key,
                    const AgileDataIntegrity& integrity, ByteSpan encryptedPackage) {
  Hasher hasher(s.md);
  const SecretBytes hmacKey =
      DecryptPart(s, key, SaltedIv(hasher, keyData.salt, ByteSpan(kHmacKeyBlock, 8), s.blockSize),
                  integrity.encryptedHmacKey, s.hashSize);
  const SecretBytes expected =
      DecryptPart(s, key, SaltedIv(hasher, keyData.salt, ByteSpan(kHmacValueBlock, 8), s.blockSize),
                  integrity.encryptedHmacValue, s.hashSize);
  if (!EqualBytes(Hmac(s.md, hmacKey, encryptedPackage), expected)) {
    throw EncryptionError(messages::kIntegrityFailed);
  }
}

}  // namespace

std::string DecryptAgile(ByteSpan descriptorXml, ByteSpan encryptedPackage,
                         std::string_view password) {
  const AgileDescriptor d = ParseAgileDescriptor(descriptorXml);
  if (!d.passwordKey)
    throw EncryptionError(messages::NotSupported("a certificate instead of a password"));
  const Suite s = SuiteFor(d.keyData);
  if (encryptedPackage.size < 8)
    throw EncryptionError(messages::Damaged("its package stream is too short"));
  const std::uint64_t declared = ReadLe64(encryptedPackage.data);
  const ByteSpan data = encryptedPackage.From(8);
  if (declared > data.size) {
    throw EncryptionError(messages::Damaged("its package stream is shorter than it states"));
  }
  const Suite passwordSuite = SuiteFor(d.passwordKey->params);
  if (d.passwordKey->spinCount > kMaxSpinCount) {
    throw EncryptionError(messages::Damaged("its spin count is too large"));
  }
  // Only now, with everything known to be readable, does a missing password matter.
  RequirePassword(password);
  const SecretBytes key = UnwrapPackageKey(*d.passwordKey, passwordSuite, s.keyBytes, password);
  if (d.dataIntegrity) CheckIntegrity(s, d.keyData, key, *d.dataIntegrity, encryptedPackage);

  const std::size_t used = RoundUp(static_cast<std::size_t>(declared), s.blockSize);
  if (used > data.size) throw EncryptionError(messages::Damaged("its package stream is cut short"));
  std::string plain(used, '\0');
  CryptSegments(s, key, d.keyData.salt, false, data.First(used),
                reinterpret_cast<std::uint8_t*>(plain.data()));
  plain.resize(static_cast<std::size_t>(declared));
  return plain;
}

AgileOutput EncryptAgile(std::string_view package, std::string_view password,
                         std::uint32_t spinCount) {
  AgileParameters params;
  params.saltSize = 16;
  params.blockSize = 16;
  params.keyBits = 256;
  params.hashSize = 64;
  params.cipherAlgorithm = "AES";
  params.cipherChaining = "ChainingModeCBC";
  params.hashAlgorithm = "SHA512";

  AgileDescriptor d;
  d.keyData = params;
  d.keyData.salt = RandomBytes(params.saltSize);
  AgilePasswordKey k;
  k.params = params;
  k.params.salt = RandomBytes(params.saltSize);
  k.spinCount = spinCount;
  const Suite s = SuiteFor(k.params);

  // Wrap a random package key with the password.
  const SecretBytes packageKey = RandomSecret(s.keyBytes);
  {
    const SecretBytes passwordUtf16 = PasswordUtf16(password);
    const SecretBytes hash = IteratedPasswordHash(s.md, k.params.salt, passwordUtf16, spinCount);
    Hasher hasher(s.md);
    const SecretBytes iv = FitToSize(k.params.salt, s.blockSize);
    const SecretBytes verifierInput = RandomSecret(params.saltSize);
    k.encryptedVerifierHashInput = EncryptPart(
        s, DerivedKey(hasher, hash, kVerifierInputBlock, s.keyBytes), iv, verifierInput);
    k.encryptedVerifierHashValue =
        EncryptPart(s, DerivedKey(hasher, hash, kVerifierValueBlock, s.keyBytes), iv,
                    hasher.Digest({verifierInput}));
    k.encryptedKeyValue =
        EncryptPart(s, DerivedKey(hasher, hash, kKeyValueBlock, s.keyBytes), iv, packageKey);
  }
  d.passwordKey = std::move(k);

  AgileOutput out;
  const std::size_t padded = RoundUp(package.size(), s.blockSize);
  out.encryptedPackage.reserve(8 + padded);
  AppendLe64(out.encryptedPackage, package.size());
  out.encryptedPackage.resize(8 + padded);
  {
    Bytes plain(package.begin(), package.end());
    plain.resize(padded, 0);
    CryptSegments(s, packageKey, d.keyData.salt, true, plain, out.encryptedPackage.data() + 8);
  }

  Hasher hasher(s.md);
  const SecretBytes hmacKey = RandomSecret(s.hashSize);
  const SecretBytes hmacValue = Hmac(s.md, hmacKey, out.encryptedPackage);
  d.dataIntegrity = AgileDataIntegrity{
      EncryptPart(s, packageKey,
                  SaltedIv(hasher, d.keyData.salt, ByteSpan(kHmacKeyBlock, 8), s.blockSize),
                  hmacKey),
      EncryptPart(s, packageKey,
                  SaltedIv(hasher, d.keyData.salt, ByteSpan(kHmacValueBlock, 8), s.blockSize),
                  hmacValue)};

  const std::string xml = WriteAgileDescriptor(d);
  out.encryptionInfo = {0x04, 0x00, 0x04, 0x00, 0x40, 0x00, 0x00, 0x00};
  out.encryptionInfo.insert(out.encryptionInfo.end(), xml.begin(), xml.end());
  return out;
}

}  // namespace plenwick::wordml::crypto
