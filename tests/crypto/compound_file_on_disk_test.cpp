// Compound files read from disk as libgsf needs them (the routing and the office's content
// checks do this): the same answers as from the bytes in memory.

#include <gtest/gtest.h>

#include <filesystem>

#include "crypto_test_support.h"
#include "wordml/crypto/compound_file.h"
#include "wordml/crypto/encrypted_package.h"

namespace plenwick::wordml::crypto {
namespace {

TEST(CompoundFileOnDisk, ClassifiedAsFromMemory) {
  const struct {
    const char* file;
    CompoundKind kind;
  } cases[] = {
      {"encrypted/msoffcrypto__tests__inputs__example_password.docx", CompoundKind::EncryptedPackage},
      // With a stub WordDocument stream besides its encrypted package.
      {"encrypted/poi__test-data__document__bug53475-password-is-solrcell.docx",
       CompoundKind::EncryptedPackage},
      {"encrypted/msoffcrypto__tests__inputs__rc4cryptoapi_password.doc",
       CompoundKind::LegacyWordDocument},
      {"other-formats/poi__test-data__hpsf__TestRobert_Flaherty.doc", CompoundKind::Other},
      {"doc/fmtcorpus__pdfCabinetOfHorrors__externalLink.doc", CompoundKind::LegacyWordDocument},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = testing::CorpusPath(c.file);
    EXPECT_EQ(ClassifyCompoundFile(testing::ReadFileBytes(path)), c.kind);
    EXPECT_EQ(ClassifyCompoundFileAt(path), c.kind);
  }
  EXPECT_EQ(ClassifyCompoundFileAt(testing::CorpusPath("no such file.doc")), CompoundKind::Other);
}

TEST(CompoundFileOnDisk, ReadsStreamsAndCountsTheEntriesOfStorages) {
  const std::string folder = testing::MakeTempDir();
  const std::string path = folder + "/objects.doc";
  testing::WriteFileBytes(path, WriteCompoundFile({
                                    {"WordDocument", {0xEC, 0xA5, 0x01}},
                                    {"ObjectPool/_1/Contents", {1}},
                                    {"ObjectPool/_2/Contents", {2}},
                                    {"ObjectPool/_3/Contents", {3}},
                                    {"Macros/VBA/dir", {4}},
                                }));
  const CompoundFileReader file = CompoundFileReader::OpenFile(path);
  EXPECT_EQ(file.StorageEntryCount("ObjectPool"), 3);
  EXPECT_EQ(file.StorageEntryCount("macros"), 1) << "names compare without regard to case";
  EXPECT_EQ(file.StorageEntryCount("WordDocument"), std::nullopt) << "a stream, not a storage";
  EXPECT_EQ(file.StorageEntryCount("Missing"), std::nullopt);
  EXPECT_EQ(file.ReadStreamStart("WordDocument", 2), (Bytes{0xEC, 0xA5}));
  EXPECT_EQ(file.ReadStreamStart("ObjectPool", 2), std::nullopt) << "a storage, not a stream";

  testing::WriteFileBytes(folder + "/plain.doc", "not a compound file");
  for (const std::string& broken : {folder + "/plain.doc", folder + "/missing.doc"}) {
    EXPECT_THROW(CompoundFileReader::OpenFile(broken), EncryptionError) << broken;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace plenwick::wordml::crypto
