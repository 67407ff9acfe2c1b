// Packages encrypted here open again here and in an independent reader (msoffcrypto-tool),
// carry the parameters current Word writes, and refuse tampering.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "crypto_test_support.h"
#include "wordml/crypto/agile_descriptor.h"
#include "wordml/crypto/agile_encryption.h"
#include "wordml/crypto/compound_file.h"
#include "wordml/crypto/crypto_messages.h"
#include "wordml/crypto/encrypted_package.h"

namespace plenwick::wordml::crypto {
namespace {

const char kSampleDocx[] = "docx/docx2python__tests__resources__apples_and_pears.docx";
const char kWordEncrypted[] = "encrypted/msoffcrypto__tests__inputs__example_password.docx";

std::string RandomText(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(generator() & 0xFF);
  return out;
}

TEST(RoundTrip, CorpusPackageComesBackUnchanged) {
  const std::string package = testing::ReadFileBytes(testing::CorpusPath(kSampleDocx));
  const std::string encrypted = EncryptPackage(package, "Secret-1");
  EXPECT_EQ(ClassifyCompoundFile(encrypted), CompoundKind::EncryptedPackage);
  EXPECT_EQ(DecryptPackage(encrypted, "Secret-1"), package);
  EXPECT_THROW(DecryptPackage(encrypted, "secret-1"),
               PasswordError);  // passwords are case-sensitive
  EXPECT_THROW(DecryptPackage(encrypted, ""), PasswordError);
  // Fresh salts and a fresh package key every time.
  EXPECT_NE(EncryptPackage(package, "Secret-1"), encrypted);
}

TEST(RoundTrip, EmptyPasswordIsRefusedForSaving) {
  try {
    EncryptPackage("PK", "");
    ADD_FAILURE() << "encrypted with an empty password";
  } catch (const EncryptionError& e) {
    EXPECT_STREQ(e.what(), messages::kEmptyPasswordForSave);
  }
}

TEST(RoundTrip, WritesAgileAes256Sha512WithIntegrity) {
  const std::string encrypted = EncryptPackage("PK fake package", "pw");
  const CompoundFileReader reader(encrypted);
  const Bytes info = *reader.ReadStream("EncryptionInfo", encrypted.size());
  ASSERT_GT(info.size(), 8u);
  EXPECT_EQ(Bytes(info.begin(), info.begin() + 8), (Bytes{4, 0, 4, 0, 0x40, 0, 0, 0}));
  const AgileDescriptor d = ParseAgileDescriptor(ByteSpan(info).From(8));
  ASSERT_TRUE(d.passwordKey && d.dataIntegrity);
  for (const AgileParameters* p : {&d.keyData, &d.passwordKey->params}) {
    EXPECT_EQ(p->cipherAlgorithm, "AES");
    EXPECT_EQ(p->cipherChaining, "ChainingModeCBC");
    EXPECT_EQ(p->hashAlgorithm, "SHA512");
    EXPECT_EQ(p->keyBits, 256u);
    EXPECT_EQ(p->hashSize, 64u);
    EXPECT_EQ(p->blockSize, 16u);
    EXPECT_EQ(p->saltSize, 16u);
    EXPECT_EQ(p->salt.size(), 16u);
  }
  EXPECT_EQ(d.passwordKey->spinCount, 100000u);
  EXPECT_NE(d.keyData.salt, d.passwordKey->params.salt);
}

TEST(RoundTrip, DataSpacesMatchThoseWordWrites) {
  const std::string ours = EncryptPackage("PK", "pw");
  const std::string word = testing::ReadFileBytes(testing::CorpusPath(kWordEncrypted));
  const CompoundFileReader ourReader(ours);
  const CompoundFileReader wordReader(word);
  for (const char* path : {"\x06"
                           "DataSpaces/Version",
                           "\x06"
                           "DataSpaces/DataSpaceMap",
                           "\x06"
                           "DataSpaces/DataSpaceInfo/StrongEncryptionDataSpace",
                           "\x06"
                           "DataSpaces/TransformInfo/StrongEncryptionTransform/\x06Primary"}) {
    SCOPED_TRACE(path + 1);
    const auto mine = ourReader.ReadStream(path, ours.size());
    const auto theirs = wordReader.ReadStream(path, word.size());
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(*mine, *theirs);
  }
}

// Sizes around the cipher block and the 4096-byte segment; a spin count of 1 keeps this fast.
TEST(RoundTrip, PackageSizesAroundBlockAndSegmentEdges) {
  for (std::size_t size : {0, 1, 15, 16, 17, 4095, 4096, 4097, 3 * 4096 + 5}) {
    SCOPED_TRACE(size);
    const std::string package = RandomText(size, static_cast<unsigned>(size));
    const AgileOutput out = EncryptAgile(package, "pw", 1);
    EXPECT_EQ(out.encryptedPackage.size(), 8 + (size + 15) / 16 * 16);
    EXPECT_EQ(DecryptAgile(ByteSpan(out.encryptionInfo).From(8), out.encryptedPackage, "pw"),
              package);
  }
}

TEST(RoundTrip, TamperedPackageFailsTheIntegrityCheck) {
  AgileOutput out = EncryptAgile(RandomText(5000, 7), "pw", 1);
  const ByteSpan descriptor = ByteSpan(out.encryptionInfo).From(8);
  for (std::size_t at : {std::size_t{8}, std::size_t{4200}, out.encryptedPackage.size() - 1}) {
    SCOPED_TRACE(at);
    Bytes tampered = out.encryptedPackage;
    tampered[at] ^= 0x01;
    try {
      DecryptAgile(descriptor, tampered, "pw");
      ADD_FAILURE() << "tampering went unnoticed";
    } catch (const EncryptionError& e) {
      EXPECT_STREQ(e.what(), messages::kIntegrityFailed);
    }
  }
}

TEST(RoundTrip, NonAsciiPasswordsAreUtf16) {
  const std::string password = "p\xC3\xA4sswort \xE2\x82\xAC \xF0\x9F\x98\x80";  // ä, €, an emoji
  const AgileOutput out = EncryptAgile("data", password, 1);
  const ByteSpan descriptor = ByteSpan(out.encryptionInfo).From(8);
  EXPECT_EQ(DecryptAgile(descriptor, out.encryptedPackage, password), "data");
  EXPECT_THROW(DecryptAgile(descriptor, out.encryptedPackage, "p\xC3\xA4sswort \xE2\x82\xAC"),
               PasswordError);
}

// msoffcrypto-tool is an independent reader of the same format (Debian python3-msoffcrypto-tool).
std::string FindMsoffcrypto() {
  for (const char* candidate : {"/usr/bin/msoffcrypto-tool", "/usr/local/bin/msoffcrypto-tool"}) {
    if (std::filesystem::exists(candidate)) return candidate;
  }
  return {};
}

TEST(RoundTrip, MsoffcryptoToolDecryptsOurOutputToTheSameBytes) {
  const std::string tool = FindMsoffcrypto();
  if (tool.empty()) {
    GTEST_SKIP() << "msoffcrypto-tool is not installed (Debian package python3-msoffcrypto-tool, "
                    "see scripts/install-deps): the independent decryption check did not run";
  }
  const std::string dir = testing::MakeTempDir();
  struct Case {
    const char* corpusFile;
    const char* password;
  };
  for (const Case& c :
       {Case{kSampleDocx, "Secret-1"},
        Case{"docx/docx2python__tests__resources__240-DOP-1013A_Lay_Down_Tubulars.docx",
             "p\xC3\xA4sswort \xE2\x82\xAC"}}) {
    SCOPED_TRACE(c.corpusFile);
    const std::string package = testing::ReadFileBytes(testing::CorpusPath(c.corpusFile));
    const std::string encrypted = EncryptPackage(package, c.password);
    testing::WriteFileBytes(dir + "/in.docx", encrypted);
    std::filesystem::remove(dir + "/out.docx");
    const std::string command = tool + " -p '" + c.password + "' '" + dir + "/in.docx' '" + dir +
                                "/out.docx' >'" + dir + "/log.txt' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << testing::ReadFileBytes(dir + "/log.txt");
    EXPECT_EQ(testing::ReadFileBytes(dir + "/out.docx"), package);
    EXPECT_EQ(DecryptPackage(encrypted, c.password), package);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace plenwick::wordml::crypto
