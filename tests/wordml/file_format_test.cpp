#include "wordml/package/file_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "wordml/package/file_bytes.h"

namespace plenwick::wordml {
namespace {

struct Case {
  const char* name;
  std::string bytes;
  FileKind kind;
  const char* description;  // a part of the description
};

class FileFormatTest : public ::testing::TestWithParam<Case> {};

TEST_P(FileFormatTest, JudgesByContent) {
  const FileFormat f = DetectFormat(GetParam().bytes);
  EXPECT_EQ(f.kind, GetParam().kind);
  EXPECT_NE(f.description.find(GetParam().description), std::string::npos) << f.description;
}

std::string Odf(const std::string& mime) {
  return std::string("PK\x03\x04", 4) + std::string(26, '\0') + "mimetype" + mime;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileFormatTest,
    ::testing::Values(
        Case{"zip", std::string("PK\x03\x04", 4) + std::string(40, 'x'), FileKind::OoxmlPackage, "zip"},
        Case{"odt", Odf("application/vnd.oasis.opendocument.text"), FileKind::Odf, "OpenDocument text"},
        Case{"ods", Odf("application/vnd.oasis.opendocument.spreadsheet"), FileKind::Odf, "not a text"},
        Case{"rtf", "{\\rtf1\\ansi hello}", FileKind::Rtf, "Rich Text"},
        Case{"wordperfect", std::string("\xFFWPC\x10\x00\x00\x00", 8), FileKind::Other, "WordPerfect"},
        Case{"word_for_dos", std::string("\x31\xBE\x00\x00\x00\xAB", 6), FileKind::Other, "Word for DOS"},
        Case{"wordml_2003", "<?xml version=\"1.0\"?><w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\">",
             FileKind::Other, "Word 2003 XML"},
        Case{"flat_opc", "<?xml version=\"1.0\"?><pkg:package xmlns:pkg=\"x\">", FileKind::Other, "flat Word XML"},
        Case{"pdf", "%PDF-1.4\n", FileKind::Other, "PDF"},
        Case{"text", "just some words\n", FileKind::Other, "plain text"},
        Case{"empty", "", FileKind::Other, "empty"},
        Case{"binary", std::string("\x01\x02\x03\x00\xFE", 5), FileKind::Other, "unknown"},
        // A compound file this build cannot classify further is named as such.
        Case{"compound", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'),
             FileKind::Other, "compound"}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(FileFormat, CorpusBinaryDocumentsAreLegacyWordOrNamedForWhatTheyAre) {
  const std::filesystem::path doc = std::filesystem::path(PLENWICK_CORPUS_DIR) / "other-formats" /
                                    "fmtcorpus__office__wordprocessing__WordPerfect51__testWordPerfect_51_52.doc";
  EXPECT_EQ(DetectFileFormat(doc.string()).description, "a WordPerfect document");
}

TEST(FileFormat, AFileIsJudgedAsItsBytesAre) {
  // From a file only the start is read, and a compound file's directory; the answer is the
  // same as from all of its bytes.
  const std::filesystem::path corpus = PLENWICK_CORPUS_DIR;
  for (const char* folder : {"doc", "docx", "encrypted", "odt", "rtf", "other-formats"}) {
    for (const auto& entry : std::filesystem::directory_iterator(corpus / folder)) {
      const std::string path = entry.path().string();
      const FileFormat fromFile = DetectFileFormat(path);
      const FileFormat fromBytes = DetectFormat(ReadFileBytes(path));
      EXPECT_EQ(fromFile.kind, fromBytes.kind) << path;
      EXPECT_EQ(fromFile.description, fromBytes.description) << path;
    }
  }
  EXPECT_THROW(DetectFileFormat((corpus / "no such file.doc").string()), std::runtime_error);
}

}  // namespace
}  // namespace plenwick::wordml
