// Every encrypted sample of the corpus, as ENCRYPTED.tsv describes it: the ECMA-376 ones open
// with their password and refuse a wrong or empty one; the Word 97-2003 ones are refused as
// not supported.

#include <gtest/gtest.h>

#include "crypto_test_support.h"
#include "wordml/crypto/crypto_messages.h"
#include "wordml/crypto/encrypted_package.h"

namespace plenwick::wordml::crypto {
namespace {

using testing::EncryptedSample;

bool IsEcma376(const EncryptedSample& s) { return s.encryption.rfind("ECMA-376", 0) == 0; }
bool IsLegacyWord(const EncryptedSample& s) { return s.encryption.rfind("Word 97", 0) == 0; }

std::string NameOf(const ::testing::TestParamInfo<EncryptedSample>& info) {
  std::string name;
  for (char c : info.param.file.substr(info.param.file.rfind("__") + 2)) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name + "_" + std::to_string(info.index);
}

std::vector<EncryptedSample> SamplesWhere(bool (*keep)(const EncryptedSample&)) {
  std::vector<EncryptedSample> kept;
  for (const EncryptedSample& s : testing::EncryptedSamples()) {
    if (keep(s)) kept.push_back(s);
  }
  return kept;
}

class SampleTest : public ::testing::TestWithParam<EncryptedSample> {
 protected:
  std::string Bytes() const { return testing::ReadFileBytes(testing::CorpusPath(GetParam().file)); }
};
class Ecma376SampleTest : public SampleTest {};
class LegacyWordSampleTest : public SampleTest {};

TEST(EncryptedSamples, TableCoversBothKinds) {
  int ecma = 0;
  int legacy = 0;
  for (const EncryptedSample& s : testing::EncryptedSamples()) {
    ecma += IsEcma376(s);
    legacy += IsLegacyWord(s);
  }
  EXPECT_GT(ecma, 0);
  EXPECT_GT(legacy, 0);
}

TEST_P(Ecma376SampleTest, OpensWithItsPasswordAndRefusesOthers) {
  const EncryptedSample& s = GetParam();
  const std::string bytes = Bytes();
  EXPECT_EQ(ClassifyCompoundFile(bytes), CompoundKind::EncryptedPackage);

  if (s.password != "UNKNOWN") {
    const std::string package = DecryptPackage(bytes, s.password);
    EXPECT_TRUE(testing::IsZipPackage(package));
  }
  try {
    DecryptPackage(bytes, "not the password");
    ADD_FAILURE() << "a wrong password opened the document";
  } catch (const PasswordError& e) {
    EXPECT_STREQ(e.what(), "The password is incorrect. The document could not be opened.");
  }
  try {
    DecryptPackage(bytes, "");
    ADD_FAILURE() << "an empty password opened the document";
  } catch (const PasswordError& e) {
    EXPECT_STREQ(e.what(), messages::kPasswordRequired);
  }
}

TEST_P(LegacyWordSampleTest, IsRefusedAsNotSupported) {
  const EncryptedSample& s = GetParam();
  const std::string bytes = Bytes();
  EXPECT_EQ(ClassifyCompoundFile(bytes), CompoundKind::LegacyWordDocument);
  EXPECT_TRUE(IsEncryptedLegacyWordDocument(bytes));
  for (const std::string& password : {s.password, std::string()}) {
    try {
      DecryptPackage(bytes, password);
      ADD_FAILURE() << "a Word 97-2003 document was decrypted";
    } catch (const EncryptionError& e) {
      EXPECT_NE(std::string(e.what()).find("not supported"), std::string::npos) << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, Ecma376SampleTest, ::testing::ValuesIn(SamplesWhere(IsEcma376)),
                         NameOf);
INSTANTIATE_TEST_SUITE_P(Corpus, LegacyWordSampleTest,
                         ::testing::ValuesIn(SamplesWhere(IsLegacyWord)), NameOf);

TEST(UnencryptedFiles, AreClassifiedAndNotDecrypted) {
  const std::string docx = testing::ReadFileBytes(
      testing::CorpusPath("docx/docx2python__tests__resources__apples_and_pears.docx"));
  EXPECT_EQ(ClassifyCompoundFile(docx), CompoundKind::NotCompound);
  EXPECT_THROW(DecryptPackage(docx, "x"), EncryptionError);
  EXPECT_EQ(ClassifyCompoundFile(""), CompoundKind::NotCompound);

  const std::string otherCompound = testing::ReadFileBytes(
      testing::CorpusPath("other-formats/poi__test-data__hpsf__TestRobert_Flaherty.doc"));
  EXPECT_EQ(ClassifyCompoundFile(otherCompound), CompoundKind::Other);
  EXPECT_THROW(DecryptPackage(otherCompound, "x"), EncryptionError);

  const std::string doc = testing::ReadFileBytes(
      testing::CorpusPath("doc/fmtcorpus__pdfCabinetOfHorrors__externalLink.doc"));
  EXPECT_EQ(ClassifyCompoundFile(doc), CompoundKind::LegacyWordDocument);
  EXPECT_FALSE(IsEncryptedLegacyWordDocument(doc));
  try {
    DecryptPackage(doc, "x");
    ADD_FAILURE() << "a plain Word 97-2003 document was decrypted";
  } catch (const EncryptionError& e) {
    EXPECT_EQ(std::string(e.what()).find("not supported"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace plenwick::wordml::crypto
