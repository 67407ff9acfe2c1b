// Damaged compound files and damaged encryption headers are refused with our errors: no
// crash, no hang, and ClassifyCompoundFile never throws.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include "crypto_test_support.h"
#include "wordml/crypto/agile_encryption.h"
#include "wordml/crypto/byte_span.h"
#include "wordml/crypto/compound_file.h"
#include "wordml/crypto/encrypted_package.h"

namespace plenwick::wordml::crypto {
namespace {

// Expects DecryptPackage to refuse the bytes with one of its own errors, or (when the damage
// lies where the reader can step over it) to give back exactly the original package.
void ExpectRefused(const std::string& bytes, const std::string* original = nullptr) {
  EXPECT_NO_THROW(ClassifyCompoundFile(bytes));
  EXPECT_NO_THROW(IsEncryptedLegacyWordDocument(bytes));
  try {
    const std::string package = DecryptPackage(bytes, "pw");
    if (!original || package != *original) ADD_FAILURE() << "damaged input was decrypted";
  } catch (const EncryptionError&) {
  } catch (const PasswordError&) {
  }
}

const std::string kOriginal(6000, 'x');

// Edits the structures of a version-3 compound file (512-byte sectors) in place.
class CompoundPatcher {
 public:
  explicit CompoundPatcher(std::string bytes) : bytes_(std::move(bytes)) {}
  const std::string& bytes() const { return bytes_; }

  std::uint32_t Header32(std::size_t offset) const { return Read32(offset); }
  void SetHeader32(std::size_t offset, std::uint32_t value) { Write32(offset, value); }

  std::uint32_t Fat(std::uint32_t sector) const { return Read32(FatOffset(sector)); }
  void SetFat(std::uint32_t sector, std::uint32_t value) { Write32(FatOffset(sector), value); }

  std::uint32_t MiniFatStart() const { return Read32(0x3C); }
  void SetMiniFat(std::uint32_t miniSector, std::uint32_t value) {
    // The mini FAT of these small files fits in its first sector.
    Write32(SectorOffset(MiniFatStart()) + miniSector * 4, value);
  }

  // The offset of a directory entry, found by name along the directory chain.
  std::size_t EntryOffset(const std::string& name) const {
    for (std::uint32_t sector = Read32(0x30), hops = 0; sector < 0xFFFFFFFA && hops < 1000;
         sector = Fat(sector), ++hops) {
      for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at = SectorOffset(sector) + i * 128;
        std::string entryName;
        for (std::size_t k = 0; k + 2 < Read16(at + 0x40); k += 2) entryName += bytes_[at + k];
        if (entryName == name) return at;
      }
    }
    throw std::runtime_error("no directory entry " + name);
  }
  std::uint32_t EntryField(const std::string& name, std::size_t field) const {
    return Read32(EntryOffset(name) + field);
  }
  void SetEntryField(const std::string& name, std::size_t field, std::uint32_t value) {
    Write32(EntryOffset(name) + field, value);
  }

  static constexpr std::size_t kLeft = 0x44, kRight = 0x48, kChild = 0x4C, kStart = 0x74,
                               kSize = 0x78;

 private:
  static std::size_t SectorOffset(std::uint32_t sector) { return 512 + std::size_t{sector} * 512; }
  std::size_t FatOffset(std::uint32_t sector) const {
    return SectorOffset(Read32(0x4C + 4 * (sector / 128))) + (sector % 128) * 4;
  }
  std::uint16_t Read16(std::size_t at) const {
    return ReadLe16(reinterpret_cast<const std::uint8_t*>(bytes_.data() + at));
  }
  std::uint32_t Read32(std::size_t at) const {
    return ReadLe32(reinterpret_cast<const std::uint8_t*>(bytes_.data() + at));
  }
  void Write32(std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<char>(value >> (8 * i));
  }

  std::string bytes_;
};

// A small encrypted package (spin count 1) whose EncryptedPackage spans several sectors.
std::string SmallEncryptedFile() {
  const AgileOutput out = EncryptAgile(kOriginal, "pw", 1);
  return WriteCompoundFile(
      {{"EncryptionInfo", out.encryptionInfo}, {"EncryptedPackage", out.encryptedPackage}});
}

TEST(MalformedCompoundFile, PatchedSampleIsSoundBeforeDamage) {
  const std::string file = SmallEncryptedFile();
  EXPECT_EQ(DecryptPackage(file, "pw"), kOriginal);
  CompoundPatcher p(file);
  EXPECT_EQ(p.EntryField("EncryptedPackage", CompoundPatcher::kSize), 6008u);
}

TEST(MalformedCompoundFile, TruncatedAnywhere) {
  const std::string file = SmallEncryptedFile();
  for (std::size_t size :
       {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{100}, std::size_t{511},
        std::size_t{512}, std::size_t{1024}, file.size() / 2, file.size() - 512, file.size() - 1}) {
    SCOPED_TRACE(size);
    ExpectRefused(file.substr(0, size));
  }
}

TEST(MalformedCompoundFile, DamagedStructures) {
  using Edit = std::function<void(CompoundPatcher&)>;
  struct Case {
    const char* what;
    Edit edit;
  };
  const Case cases[] = {
      {"stream chain loops on itself",
       [](CompoundPatcher& p) {
         const auto start = p.EntryField("EncryptedPackage", CompoundPatcher::kStart);
         p.SetFat(start, start);
       }},
      {"stream chain loops back after two sectors",
       [](CompoundPatcher& p) {
         const auto start = p.EntryField("EncryptedPackage", CompoundPatcher::kStart);
         p.SetFat(p.Fat(start), start);
       }},
      {"directory chain loops",
       [](CompoundPatcher& p) { p.SetFat(p.Header32(0x30), p.Header32(0x30)); }},
      {"mini stream chain loops",
       [](CompoundPatcher& p) {
         const auto start = p.EntryField("EncryptionInfo", CompoundPatcher::kStart);
         p.SetMiniFat(start, start);
       }},
      {"directory tree loops back to the root's child",
       [](CompoundPatcher& p) {
         const auto child = p.EntryField("Root Entry", CompoundPatcher::kChild);
         p.SetEntryField("EncryptedPackage", CompoundPatcher::kLeft, child);
         p.SetEntryField("EncryptionInfo", CompoundPatcher::kRight, child);
       }},
      {"directory entry points past the directory",
       [](CompoundPatcher& p) { p.SetEntryField("Root Entry", CompoundPatcher::kChild, 5000); }},
      {"stream larger than the file",
       [](CompoundPatcher& p) {
         p.SetEntryField("EncryptedPackage", CompoundPatcher::kSize, 0xFFFFFFF0u);
       }},
      {"stream starts past the end",
       [](CompoundPatcher& p) {
         p.SetEntryField("EncryptedPackage", CompoundPatcher::kStart, 0x00FFFFFFu);
       }},
      {"absurd FAT sector count", [](CompoundPatcher& p) { p.SetHeader32(0x2C, 0x7FFFFFFF); }},
      {"FAT sector past the end", [](CompoundPatcher& p) { p.SetHeader32(0x4C, 0x00FFFFFF); }},
      {"absurd sector size", [](CompoundPatcher& p) { p.SetHeader32(0x1C, 0x001EFFFE); }},
      {"mini FAT past the end", [](CompoundPatcher& p) { p.SetHeader32(0x3C, 0x00FFFFFF); }},
  };
  const std::string file = SmallEncryptedFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CompoundPatcher patcher(file);
    c.edit(patcher);
    ExpectRefused(patcher.bytes(), &kOriginal);
  }
}

// Random damage to the header, FAT and directory sectors (the first and last sectors of this
// file), with a fixed seed so that a failure repeats.
TEST(MalformedCompoundFile, RandomDamageToStructures) {
  const std::string file = SmallEncryptedFile();
  std::mt19937 generator(20261212);
  for (int round = 0; round < 2000; ++round) {
    std::string damaged = file;
    const int flips = 1 + static_cast<int>(generator() % 8);
    for (int i = 0; i < flips; ++i) {
      const std::size_t region = generator() % 2;
      const std::size_t at = region == 0 ? generator() % 512 : file.size() - 1 - generator() % 1536;
      damaged[at] = static_cast<char>(generator() & 0xFF);
    }
    SCOPED_TRACE(round);
    ExpectRefused(damaged, &kOriginal);
  }
}

TEST(MalformedCompoundFile, CorpusFuzzCasesAreRefused) {
  for (const auto& entry : std::filesystem::directory_iterator(testing::CorpusPath("malformed"))) {
    SCOPED_TRACE(entry.path().filename().string());
    ExpectRefused(testing::ReadFileBytes(entry.path().string()));
  }
}

// Encryption headers that are damaged or name what this build does not read.
std::string WithInfo(const Bytes& info, const Bytes& package = Bytes(24, 0)) {
  return WriteCompoundFile({{"EncryptionInfo", info}, {"EncryptedPackage", package}});
}

Bytes AgileInfoWith(const std::string& from, const std::string& to) {
  const AgileOutput out = EncryptAgile("x", "pw", 1);
  std::string xml(out.encryptionInfo.begin() + 8, out.encryptionInfo.end());
  for (auto at = xml.find(from); at != std::string::npos; at = xml.find(from, at + to.size())) {
    xml.replace(at, from.size(), to);
  }
  const std::string header(out.encryptionInfo.begin(), out.encryptionInfo.begin() + 8);
  const std::string info = header + xml;
  return Bytes(info.begin(), info.end());
}

Bytes StandardInfo(std::uint32_t flags, std::uint32_t algId, std::uint32_t keyBits) {
  Bytes info = {3, 0, 2, 0};
  AppendLe32(info, flags);
  AppendLe32(info, 32);  // header size: no provider name
  AppendLe32(info, flags);
  AppendLe32(info, 0);
  AppendLe32(info, algId);
  AppendLe32(info, 0x8004);
  AppendLe32(info, keyBits);
  for (int i = 0; i < 3; ++i) AppendLe32(info, 0);
  AppendLe32(info, 16);
  info.resize(info.size() + 32, 0);  // salt, encrypted verifier
  AppendLe32(info, 20);
  info.resize(info.size() + 32, 0);
  return info;
}

TEST(MalformedEncryptionInfo, IsRefusedWithAClearReason) {
  struct Case {
    const char* what;
    Bytes info;
    const char* expected;  // part of the message
  };
  const Case cases[] = {
      {"empty", {}, "damaged"},
      {"extensible encryption",
       {3, 0, 3, 0, 0, 0, 0, 0},
       "extensible encryption, which is not supported"},
      {"unknown version", {9, 0, 9, 0, 0, 0, 0, 0}, "not supported"},
      {"descriptor is not XML", {4, 0, 4, 0, 0x40, 0, 0, 0, '<', 'x'}, "damaged"},
      {"cipher other than AES", AgileInfoWith("cipherAlgorithm=\"AES\"", "cipherAlgorithm=\"DES\""),
       "the cipher DES, which is not supported"},
      {"hash OpenSSL may lack", AgileInfoWith("SHA512", "WHIRLPOOL"), "not supported"},
      {"chaining other than CBC", AgileInfoWith("ChainingModeCBC", "ChainingModeCFB"),
       "not supported"},
      {"odd key size", AgileInfoWith("keyBits=\"256\"", "keyBits=\"100\""), "not supported"},
      {"missing salt", AgileInfoWith("saltValue=", "saltXalue="), "damaged"},
      {"spin count above the format's limit",
       AgileInfoWith("spinCount=\"1\"", "spinCount=\"4000000000\""), "damaged"},
      {"negative number", AgileInfoWith("spinCount=\"1\"", "spinCount=\"-1\""), "damaged"},
      {"no password key",
       AgileInfoWith("keyEncryptor/password\"><", "keyEncryptor/certificate\"><"), "not supported"},
      {"standard RC4 CryptoAPI", StandardInfo(0x04, 0x6801, 128), "RC4"},
      {"standard, key size off its cipher", StandardInfo(0x24, 0x6610, 128), "damaged"},
      {"standard, cut short", Bytes{3, 0, 2, 0, 0x24, 0, 0, 0, 0xFF, 0xFF, 0, 0}, "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      DecryptPackage(WithInfo(c.info), "pw");
      ADD_FAILURE() << "accepted";
    } catch (const EncryptionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(MalformedEncryptionInfo, NotSupportedWinsOverAMissingPassword) {
  EXPECT_THROW(DecryptPackage(WithInfo(AgileInfoWith("SHA512", "MD2")), ""), EncryptionError);
  EXPECT_THROW(DecryptPackage(WithInfo(StandardInfo(0x04, 0x6801, 128)), ""), EncryptionError);
}

TEST(MalformedEncryptionInfo, PackageStreamShorterThanItStates) {
  const AgileOutput out = EncryptAgile(std::string(100, 'x'), "pw", 1);
  Bytes package = out.encryptedPackage;
  package[0] = static_cast<std::uint8_t>(200);  // claims 200 bytes, holds 112
  EXPECT_THROW(DecryptPackage(WithInfo(out.encryptionInfo, package), "pw"), EncryptionError);
  EXPECT_THROW(DecryptPackage(WithInfo(out.encryptionInfo, Bytes(3, 0)), "pw"), EncryptionError);
}

}  // namespace
}  // namespace plenwick::wordml::crypto
