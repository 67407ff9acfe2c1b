// The package layer: raw copies of unchanged parts, bounds on hostile input, atomic saves.

#include "wordml/package/zip_package.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>

#include "docx_builder.h"
#include "wordml/package/file_bytes.h"
#include "wordml/package/relationships.h"
#include "wordml/xml/xml_part.h"

namespace plenwick::testing {
namespace {

using wordml::PackageError;
using wordml::ZipPackage;

// The stored (compressed) bytes of one entry, as they lie in the archive.
std::string RawEntry(const std::string& archive, const std::string& name) {
  // The source wraps the caller's bytes without taking them over (last flag 0), so archive has to
  // stay alive until zip_discard below, which it does.
  zip_error_t error;
  zip_source_t* src = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  zip_t* z = zip_open_from_source(src, ZIP_RDONLY, &error);
  std::string out;
  // ZIP_FL_COMPRESSED hands back the entry's stored bytes without inflating them. An entry that
  // Save recompressed would therefore differ even if its text were the same. A name that isn't
  // found leaves out empty.
  if (zip_file_t* f = zip_fopen(z, name.c_str(), ZIP_FL_COMPRESSED)) {
    char buf[4096];
    zip_int64_t n;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    zip_fclose(f);
  }
  // zip_discard closes the archive without writing anything back into the buffer.
  zip_discard(z);
  return out;
}

TEST(ZipPackage, UnchangedPartsAreCopiedAsStoredAndChangedOnesReplaced) {
  TempFolder folder;
  WritePackage(folder / "a.docx", {{"word/document.xml", DocumentXml("<w:p/>")},
                                   {"word/styles.xml", StylesXml(std::string(5000, ' '))},
                                   {"word/media/image1.png", std::string(3000, '\x07')}});
  const std::string original = ReadFile(folder / "a.docx");
  ZipPackage package(original);
  package.Replace("word/document.xml", "<changed/>");
  const std::string saved = package.Save();
  // Stored bytes are compared here, not inflated text. This checks that Save copies untouched
  // entries byte for byte and rewrites only the replaced one.
  for (const char* name : {"word/styles.xml", "word/media/image1.png", "[Content_Types].xml", "_rels/.rels"}) {
    EXPECT_EQ(RawEntry(saved, name), RawEntry(original, name)) << name;
  }
  ZipPackage reopened(saved);
  EXPECT_EQ(reopened.Read("word/document.xml"), "<changed/>");
  EXPECT_EQ(reopened.Read("WORD/Styles.xml"), StylesXml(std::string(5000, ' ')));  // names ignore case
}

TEST(ZipPackage, HostilePackagesAreRefused) {
  TempFolder folder;
  // 64 MB of zeros stores in about 64 KB: a ratio no document part has.
  WritePackage(folder / "bomb.docx", {{"word/document.xml", std::string(64u << 20, '\0')}});
  ZipPackage bomb(ReadFile(folder / "bomb.docx"));
  EXPECT_THROW(bomb.Read("word/document.xml"), PackageError);

  WritePackage(folder / "big.docx", {{"word/document.xml", std::string(5000, 'x')}});
  // The same ordinary 5000-byte part is refused once tighter limits are passed in, so the limits
  // apply to every part, not just to ones with odd ratios.
  ZipPackage small(ReadFile(folder / "big.docx"), wordml::PackageLimits{100, 4096, 8192, 1000});
  EXPECT_THROW(small.Read("word/document.xml"), PackageError);

  // The text begins with a zip local-header signature but isn't an archive. The constructor itself
  // must throw, before any Read.
  EXPECT_THROW(ZipPackage("PK\x03\x04 not really a zip"), PackageError);
}

TEST(XmlPart, MalformedDeepOrDtdPartsAreRefused) {
  pugi::xml_document doc;
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  // Each input must throw PackageError: an unclosed element, an external-entity DTD, a nested
  // entity expansion, 100000 levels of nesting, and empty text.
  const std::vector<std::string> bad = {
      "<w:document><w:body></w:document>",
      "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><d>&e;</d>",
      "<!DOCTYPE d [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><d>&b;</d>",
      deep,
      "",
  };
  for (const auto& xml : bad) {
    // The first 60 characters keep the failure message short for the deep input.
    EXPECT_THROW(wordml::ParseXmlPart(doc, xml, "part"), PackageError) << xml.substr(0, 60);
  }
  wordml::ParseXmlPart(doc, "<?xml version=\"1.0\" encoding=\"UTF-16\"?><d><t> </t>&amp;</d>", "part");
  // Whitespace that is a text's whole content is text; the declaration says what is written.
  EXPECT_EQ(wordml::WriteXmlPart(doc), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><d><t> </t>&amp;</d>");
}

TEST(Relationships, TargetsResolveAgainstTheSourceFolder) {
  // A relative target resolves against the source's folder, here word/.
  EXPECT_EQ(wordml::ResolveTarget("word/document.xml", "styles.xml"), "word/styles.xml");
  EXPECT_EQ(wordml::ResolveTarget("word/document.xml", "../customXml/item1.xml"), "customXml/item1.xml");
  EXPECT_EQ(wordml::ResolveTarget("word/document.xml", "/word/media/a.png"), "word/media/a.png");
  EXPECT_EQ(wordml::ResolveTarget("", "word/document.xml"), "word/document.xml");
  // With an empty source the target resolves from the package root. A '..' that would climb above
  // the root is dropped, so this yields document.xml.
  EXPECT_EQ(wordml::ResolveTarget("", "./word/../../document.xml"), "document.xml");
  // The relationships part sits in a _rels folder beside its source, with .rels appended to the
  // name. An empty source gives the root _rels/.rels.
  EXPECT_EQ(wordml::RelationshipsPartOf("word/document.xml"), "word/_rels/document.xml.rels");
  EXPECT_EQ(wordml::RelationshipsPartOf(""), "_rels/.rels");
}

TEST(AtomicFile, ReplacesTheFileAndKeepsItsPermissions) {
  TempFolder folder;
  const auto path = (folder / "doc.docx").string();
  WriteFile(path, "old");
  ::chmod(path.c_str(), 0640);
  wordml::WriteFileAtomically(path, "new content");
  EXPECT_EQ(ReadFile(path), "new content");
  struct stat st {};
  ::stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Exactly one entry in the folder means no temporary file was left beside the document.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(AtomicFile, AFailedSaveLeavesTheOriginalAlone) {
  TempFolder folder;
  // A directory at the target path can't be replaced by a file, so the save has to fail.
  std::filesystem::create_directory(folder / "folder.docx");
  WriteFile(folder / "folder.docx" / "inside", "old");
  EXPECT_THROW(wordml::WriteFileAtomically((folder / "folder.docx").string(), "new"), std::runtime_error);
  EXPECT_EQ(ReadFile(folder / "folder.docx" / "inside"), "old");
  // A missing parent folder also throws. The count of one below is the folder.docx directory
  // alone, so neither failed save left a temporary file.
  EXPECT_THROW(wordml::WriteFileAtomically((folder / "no" / "such.docx").string(), "x"), std::runtime_error);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

}  // namespace
}  // namespace plenwick::testing
