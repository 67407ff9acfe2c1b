// Telling the documents LibreOffice handles from the rest by their bytes, whatever their name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "office/document_kind.h"

namespace plenwick::office {
namespace {

namespace fs = std::filesystem;

const fs::path kData = PLENWICK_OFFICE_TEST_DATA;
const fs::path kCorpus = PLENWICK_CORPUS;

fs::path Write(const std::string& name, const std::string& bytes) {
  const fs::path path = fs::temp_directory_path() / ("plenwick-kind-" + name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(DocumentKindTest, SniffsByContent) {
  struct Case {
    fs::path path;
    DocumentKind kind;
  };
  const Case cases[] = {
      {kData / "sample.doc", DocumentKind::Word97},
      {kData / "sample.rtf", DocumentKind::Rtf},
      {kData / "sample.odt", DocumentKind::OpenDocumentText},
      {Write("rtf.doc", "{\\rtf1\\ansi hello}"), DocumentKind::Rtf},
      {Write("text.doc", "hello"), DocumentKind::Other},
      {Write("short.doc", "{\\r"), DocumentKind::Other},
      {Write("empty.doc", ""), DocumentKind::Other},
      {Write("zip.odt", std::string("PK\x03\x04", 4) + "broken"), DocumentKind::Other},
      {Write("ole.doc", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "truncated"),
       DocumentKind::Other},
      {kData / "missing.doc", DocumentKind::Other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SniffDocumentKind(c.path.string()), c.kind) << c.path;
    if (c.path.parent_path() != kData) fs::remove(c.path);
  }
}

TEST(DocumentKindTest, CorpusFilesAreToldApart) {
  // An encrypted .docx is a compound file too, but without a WordDocument stream.
  EXPECT_EQ(SniffDocumentKind(
                (kCorpus / "encrypted/msoffcrypto__tests__inputs__example_password.docx").string()),
            DocumentKind::Other);
  // This one also holds a stub WordDocument stream; its encrypted package decides.
  EXPECT_EQ(SniffDocumentKind(
                (kCorpus / "encrypted/poi__test-data__document__bug53475-password-is-solrcell.docx")
                    .string()),
            DocumentKind::Other);
  EXPECT_EQ(SniffDocumentKind(
                (kCorpus / "encrypted/msoffcrypto__tests__inputs__rc4cryptoapi_password.doc").string()),
            DocumentKind::Word97);
  int docs = 0;
  for (const auto& entry : fs::directory_iterator(kCorpus / "doc")) {
    docs += SniffDocumentKind(entry.path().string()) == DocumentKind::Word97;
  }
  EXPECT_GT(docs, 150);
}

TEST(DocumentKindTest, TellsPasswordProtectedFiles) {
  EXPECT_TRUE(IsPasswordProtected(
      (kCorpus / "encrypted/poi__test-data__document__password_tika_binaryrc4.doc").string(),
      DocumentKind::Word97));
  EXPECT_FALSE(IsPasswordProtected((kData / "sample.doc").string(), DocumentKind::Word97));
  EXPECT_FALSE(IsPasswordProtected((kData / "sample.odt").string(), DocumentKind::OpenDocumentText));
  EXPECT_FALSE(IsPasswordProtected((kData / "sample.rtf").string(), DocumentKind::Rtf));
}

}  // namespace
}  // namespace plenwick::office
