// A further independent implementation: LibreOffice opens a package encrypted here with its
// password (same body text as the plain package) and refuses a wrong one, and a package that
// LibreOffice encrypted opens here. Skipped where LibreOffice or its Python bridge is missing
// (scripts/install-deps --office installs both).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "crypto_test_support.h"
#include "wordml/crypto/encrypted_package.h"

namespace plenwick::wordml::crypto {
namespace {

const char kPassword[] = "p\xC3\xA4sswort \xE2\x82\xAC";

class LibreOffice : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists("/usr/bin/soffice") ||
        std::system("/usr/bin/python3 -c 'import uno' >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "LibreOffice with python3-uno is not installed "
                      "(scripts/install-deps --office): the LibreOffice check did not run";
    }
    dir_ = testing::MakeTempDir();
    plain_ = testing::ReadFileBytes(
        testing::CorpusPath("docx/docx2python__tests__resources__apples_and_pears.docx"));
    testing::WriteFileBytes(dir_ + "/plain.docx", plain_);
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Runs the check script; returns its output. The password travels in the environment.
  std::string RunCheck(const std::string& command, const std::string& first,
                       const std::string& second) {
    setenv("PLENWICK_TEST_PASSWORD", kPassword, 1);
    const std::string line =
        "/usr/bin/python3 '" PLENWICK_CRYPTO_TEST_DIR "/libreoffice_check.py' " + command + " '" +
        first + "' '" + second + "' >'" + dir_ + "/result.txt' 2>&1";
    status_ = std::system(line.c_str());
    unsetenv("PLENWICK_TEST_PASSWORD");
    return testing::ReadFileBytes(dir_ + "/result.txt");
  }

  std::string dir_;
  std::string plain_;
  int status_ = -1;
};

TEST_F(LibreOffice, OpensOurEncryptedPackageWithItsPasswordOnly) {
  testing::WriteFileBytes(dir_ + "/ours.docx", EncryptPackage(plain_, kPassword));
  EXPECT_EQ(RunCheck("open", dir_ + "/plain.docx", dir_ + "/ours.docx"),
            "same-text\nwrong-refused\n");
  EXPECT_EQ(status_, 0);
}

TEST_F(LibreOffice, ItsEncryptedPackageOpensHere) {
  ASSERT_EQ(RunCheck("encrypt", dir_ + "/plain.docx", dir_ + "/theirs.docx"), "stored\n");
  const std::string theirs = testing::ReadFileBytes(dir_ + "/theirs.docx");
  EXPECT_EQ(ClassifyCompoundFile(theirs), CompoundKind::EncryptedPackage);
  EXPECT_TRUE(testing::IsZipPackage(DecryptPackage(theirs, kPassword)));
  EXPECT_THROW(DecryptPackage(theirs, "wrong"), PasswordError);
}

}  // namespace
}  // namespace plenwick::wordml::crypto
