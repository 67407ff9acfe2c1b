// The Word 97-2003 reader: the text it gives (marks, fields, pieces, notes), real files
// with and without encryption, and damaged files, which fail clearly.

#include <gtest/gtest.h>

#include <filesystem>

#include "doc_builder.h"
#include "textstats/word_rules.h"
#include "wordml/msdoc/word97_document.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;
using wordml::msdoc::EncryptionKind;
using wordml::msdoc::Word97Document;
using wordml::msdoc::Word97Error;
using wordml::msdoc::Word97NoteKind;

const fs::path kCorpus = PLENWICK_CORPUS;

std::unique_ptr<Word97Document> Read(const DocContent& content, const std::string& password = "") {
  return Word97Document::FromBytes(BuildDoc(content), password);
}

TEST(Word97Text, MarksAreMappedAsTheDocxEngineMapsThem) {
  struct Case {
    const char* what;
    std::u16string stored;
    std::u32string text;
  };
  const Case cases[] = {
      {"paragraph, tab, line, page and column breaks", u"a\tb\vc\fd\x0E" u"e\r", U"a\tb\vc\fd\x0E" U"e\r"},
      {"cell and row marks end paragraphs", u"x\x07y\x07\x07\r", U"x\ry\r\r\r"},
      {"hyphens stay", u"non\x1E" u"breaking opt\x1Fional\r", U"non\x1E" U"breaking opt\x1F" U"ional\r"},
      {"anchors and reference marks hold no text", u"pic\x01 ref\x02 draw\x08 note\x05\r", U"pic ref draw note\r"},
      {"a field gives its result only", u"\x13 PAGE \x14" u"12\x15 of \x13NUMPAGES\x14" u"3\x15\r", U"12 of 3\r"},
      {"a field without result gives nothing", u"a\x13 TC \"x\" \x15" u"b\r", U"ab\r"},
      {"nested fields: the result of the outer, through the inner's result",
       u"\x13 IF \x13 PAGE \x14" u"1\x15 = 1 \x14" u"yes \x13 DATE \x14" u"today\x15\x15!\r", U"yes today!\r"},
      {"marks out of order are ignored", u"a\x15" u"b\x14" u"c\r", U"abc\r"},
      {"characters beyond the first plane", u"\xD83D\xDE00 \x4E2D\r", U"\x1F600 \x4E2D\r"},
  };
  for (const auto& c : cases) {
    DocContent content;
    content.main = c.stored;
    EXPECT_EQ(Read(content)->MainText(), c.text) << c.what;
  }
}

TEST(Word97Text, PiecesOfBothWidthsJoinAndWindows1252IsDecoded) {
  DocContent content;
  content.main = u"Unicode \x0416 then 8-bit \x20AC" u"5 \x201Cquoted\x201D\r";
  content.splitAt = 11;
  // The 8-bit piece stores the Windows-1252 bytes of its characters.
  for (auto& c : content.main) {
    if (c == 0x20AC) c = 0x80;
    if (c == 0x201C) c = 0x93;
    if (c == 0x201D) c = 0x94;
  }
  EXPECT_EQ(Read(content)->MainText(), U"Unicode \x0416 then 8-bit \x20AC" U"5 \x201Cquoted\x201D\r");
}

TEST(Word97Text, NotesComeOneByOneWithoutTheirMarks) {
  DocContent content;
  content.main = u"\x02" u"Body\x02 text\r";
  content.footnotes = {u"\x02 First note.\r", u"\x02 Second \x13 PAGE \x14" u"2\x15 note.\r"};
  content.endnotes = {u"\x02 The end note.\r"};
  const auto doc = Read(content);
  EXPECT_EQ(doc->MainText(), U"Body text\r");
  ASSERT_EQ(doc->Notes(Word97NoteKind::Footnote).size(), 2u);
  EXPECT_EQ(doc->Notes(Word97NoteKind::Footnote)[0], U" First note.\r");
  EXPECT_EQ(doc->Notes(Word97NoteKind::Footnote)[1], U" Second 2 note.\r");
  ASSERT_EQ(doc->Notes(Word97NoteKind::Endnote).size(), 1u);
  EXPECT_EQ(doc->Notes(Word97NoteKind::Endnote)[0], U" The end note.\r");
  EXPECT_EQ(doc->encryption(), EncryptionKind::None);
}

TEST(Word97Damage, BrokenStructuresFailWithAClearMessage) {
  struct Case {
    const char* what;
    std::function<void(std::string&, std::string&)> damage;
    const char* message;
  };
  const Case cases[] = {
      {"FIB cut short", [](std::string& wd, std::string&) { wd.resize(20); },
       "its File Information Block is cut short"},
      {"FIB length fields beyond the stream",
       [](std::string& wd, std::string&) { PutLe16(wd, 152, 0xFFFF); wd.resize(1100); },
       "its File Information Block is cut short"},
      {"not a FIB", [](std::string& wd, std::string&) { PutLe16(wd, 0, 0x1234); },
       "does not start with a File Information Block"},
      {"negative story length",
       [](std::string& wd, std::string&) { PutLe32(wd, kFibRgLwOffset + 0x0C, 0x80000000u); },
       "a story length in its File Information Block is negative"},
      {"main text longer than the pieces",
       [](std::string& wd, std::string&) { PutLe32(wd, kFibRgLwOffset + 0x0C, 5000); },
       "its main text is longer than its piece table"},
      {"piece table outside the table stream",
       [](std::string& wd, std::string&) { PutLe32(wd, kFibRgFcLcbOffset + 8 * 33, 0x7FFFFFF0u); },
       "its piece table lies outside the table stream"},
      {"piece pointing outside the stream",
       [](std::string&, std::string& t) { PutLe32(t, 1 + 4 + 8 + 2, 0x7FFFFF00u); },
       "its piece table points outside the text"},
      {"8-bit piece pointing outside the stream",
       [](std::string&, std::string& t) { PutLe32(t, 1 + 4 + 8 + 2, 0x7FFFFF00u | 0x40000000u); },
       "its piece table points outside the text"},
      {"piece table CPs out of order",
       [](std::string&, std::string& t) { PutLe32(t, 1 + 4 + 4, 0); PutLe32(t, 1 + 4, 3); },
       "its piece table is out of order"},
      {"piece table claims more text than the file holds",
       [](std::string&, std::string& t) { PutLe32(t, 1 + 4 + 4, 0x7FFFFFFFu); },
       "its piece table holds more text than the file"},
      {"piece table of a wrong size", [](std::string&, std::string& t) { PutLe32(t, 1, 17); },
       "its piece table has a wrong size"},
      {"no piece table", [](std::string&, std::string& t) { t[0] = '\x07'; },
       "its piece table is missing"},
      {"property modifier running past the end",
       [](std::string&, std::string& t) { t[0] = '\x01'; PutLe16(t, 1, 0x7000); },
       "its piece table is cut short"},
      {"note texts outside their story",
       [](std::string& wd, std::string&) { PutLe32(wd, kFibRgLwOffset + 0x10, 2); },
       "a note's text lies outside its story"},
      {"note table outside the table stream",
       [](std::string& wd, std::string&) { PutLe32(wd, kFibRgFcLcbOffset + 8 * 3, 0xFFFFFF00u); },
       "its note tables lie outside the table stream"},
  };
  for (const auto& c : cases) {
    DocContent content;
    content.main = u"Some text here.\r";
    content.footnotes = {u"\x02 A note.\r"};
    content.damage = c.damage;
    try {
      Read(content);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const Word97Error& e) {
      EXPECT_EQ(e.kind(), Word97Error::Kind::Damaged) << c.what;
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("The Word 97-2003 document is damaged: ", 0), 0u) << e.what();
    }
  }
}

TEST(Word97Damage, NotACompoundFileOrACycleInItFailsClearly) {
  EXPECT_THROW(Word97Document::FromBytes("not a compound file at all", ""), Word97Error);
  EXPECT_THROW(Word97Document::FromBytes(std::string(600, '\0'), ""), Word97Error);

  // A sector chain that leads back to its own start: the WordDocument stream is stored
  // in the big sectors (over 4096 bytes), its first FAT entry is made to point to itself.
  DocContent content;
  content.main = u"Text\r";
  content.wordDocumentMinSize = 9000;
  std::string file = BuildDoc(content);
  ASSERT_NO_THROW(Word97Document::FromBytes(file, ""));
  auto le32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(file[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(file[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(file[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(file[at + 3])) << 24;
  };
  ASSERT_EQ(le32(0x1E) & 0xFFFF, 9u);  // 512-byte sectors
  const std::uint32_t fatSector = le32(0x4C), dirSector = le32(0x30);
  std::uint32_t start = 0xFFFFFFFFu;
  for (std::size_t entry = 0; entry < 4; ++entry) {
    const std::size_t at = (dirSector + 1) * 512 + entry * 128;
    std::u16string name;
    for (std::size_t i = 0; i < 12; ++i) name.push_back(static_cast<char16_t>(static_cast<unsigned char>(file[at + 2 * i])));
    if (name == u"WordDocument") start = le32(at + 0x74);
  }
  ASSERT_LT(start, 128u);
  PutLe32(file, (fatSector + 1) * 512 + 4 * start, start);
  try {
    Word97Document::FromBytes(file, "");
    ADD_FAILURE() << "a cycle was read";
  } catch (const Word97Error& e) {
    EXPECT_EQ(e.kind(), Word97Error::Kind::Damaged);
    EXPECT_STREQ(e.what(), "The Word 97-2003 document is damaged: its compound file structure is broken.");
  }
}

TEST(Word97Corpus, EncryptedFilesOpenWithTheirPasswordOnly) {
  struct Case {
    const char* file;
    const char* password;
    EncryptionKind kind;
    int32_t words;
  };
  const Case cases[] = {
      {"msoffcrypto__tests__inputs__rc4cryptoapi_password.doc", "Password1234_", EncryptionKind::Rc4CryptoApi, 2},
      {"poi__test-data__document__password_password_cryptoapi.doc", "password", EncryptionKind::Rc4CryptoApi, 4},
      {"poi__test-data__document__password_tika_binaryrc4.doc", "tika", EncryptionKind::Rc4, 7},
  };
  for (const auto& c : cases) {
    const std::string path = (kCorpus / "encrypted" / c.file).string();
    const auto doc = Word97Document::Open(path, c.password);
    EXPECT_EQ(doc->encryption(), c.kind) << c.file;
    EXPECT_EQ(doc->password(), c.password) << c.file;
    EXPECT_EQ(textstats::CountStatistics(doc->MainText()).words, c.words) << c.file;
    for (const char* wrong : {"", "wrong password"}) {
      try {
        Word97Document::Open(path, wrong);
        ADD_FAILURE() << c.file << " opened with " << wrong;
      } catch (const Word97Error& e) {
        EXPECT_EQ(e.kind(), Word97Error::Kind::WrongPassword);
        EXPECT_STREQ(e.what(), "The password is incorrect. The document cannot be opened.");
      }
    }
  }
  // The decrypted copy of the first one reads the same.
  const auto plain = Word97Document::Open(
      (kCorpus / "doc/msoffcrypto__tests__outputs__rc4cryptoapi_password_plain.doc").string(), "");
  const auto decrypted = Word97Document::Open(
      (kCorpus / "encrypted/msoffcrypto__tests__inputs__rc4cryptoapi_password.doc").string(), "Password1234_");
  EXPECT_EQ(plain->MainText(), decrypted->MainText());
}

TEST(Word97Corpus, PlainFilesAndOlderWordFiles) {
  const auto lorem = Word97Document::Open(
      (kCorpus / "doc/fmtcorpus__variations__variations__application__msword__lorem-ipsum.doc").string(), "");
  const auto s = textstats::CountStatistics(lorem->MainText());
  EXPECT_EQ(s.words, 654);
  EXPECT_EQ(s.characters, 3806);
  EXPECT_EQ(s.charactersWithSpaces, 4452);

  const auto notes = Word97Document::Open((kCorpus / "doc/poi__test-data__document__footnote.doc").string(), "");
  EXPECT_FALSE(notes->Notes(Word97NoteKind::Footnote).empty());

  try {
    Word97Document::Open((kCorpus / "doc/poi__test-data__document__Word95.doc").string(), "");
    ADD_FAILURE() << "Word 95 read";
  } catch (const Word97Error& e) {
    EXPECT_EQ(e.kind(), Word97Error::Kind::Unsupported);
  }
}

TEST(Word97Corpus, DeletedRevisionsAreLeftOutAndInsertedOnesKept) {
  // With revision marks on, "September 17" became "September 28" and "Buy Back
  // Provisions" became "Buy Back provision".
  const auto doc = Word97Document::Open((kCorpus / "doc/poi__test-data__document__53446.doc").string(), "");
  const std::u32string& text = doc->MainText();
  EXPECT_NE(text.find(U"(Revised September 28, 1999)\r"), std::u32string::npos);
  EXPECT_EQ(text.find(U"1728"), std::u32string::npos);
  EXPECT_NE(text.find(U"Buy Back provision herein"), std::u32string::npos);
  EXPECT_EQ(text.find(U"pProvision"), std::u32string::npos);
}

TEST(Word97Corpus, MalformedFilesFailWithoutCrashing) {
  int failed = 0;
  for (const auto& entry : fs::directory_iterator(kCorpus / "malformed")) {
    if (entry.path().extension() != ".doc") continue;
    try {
      Word97Document::Open(entry.path().string(), "");
    } catch (const Word97Error&) {
      ++failed;
    }
  }
  EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace plenwick::testing
