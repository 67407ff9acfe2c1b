// Word's owner files: their names beside a document, and the user name they hold, read
// safely from whatever bytes stand there.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/owner_file_bytes.h"
#include "util/owner_file.h"

namespace plenwick::util {
namespace {

using plenwick::testing::WordOwnerFileBytes;
using Names = std::vector<std::string>;

TEST(OwnerFile, NamesFollowWordsRuleForTheLengthOfTheName) {
  const struct {
    const char* document;
    Names owners;
  } cases[] = {
      {"OfficeReport.docx", {"~$ficeReport.docx"}},  // eight or more characters: two go
      {"Document1.doc", {"~$cument1.doc"}},
      {"abcdefgh.docx", {"~$cdefgh.docx"}},
      {"abcdefg.docx", {"~$bcdefg.docx", "~$cdefg.docx"}},  // seven: one (or two)
      {"report.docx", {"~$report.docx"}},                    // six and fewer: kept whole
      {"a.doc", {"~$a.doc"}},
      {"README", {"~$README"}},                              // no extension
      {"my.notes.docx", {"~$.notes.docx"}},                  // the last dot ends the name
      {"äöüßéèà.docx", {"~$öüßéèà.docx", "~$üßéèà.docx"}},   // characters, not bytes
      {"Übersicht.docx", {"~$ersicht.docx"}},
  };
  for (const auto& c : cases) EXPECT_EQ(OwnerFileNamesFor(c.document), c.owners) << c.document;
}

TEST(OwnerFile, OnlyTildeDollarNamesAreOwnerFiles) {
  for (const char* name : {"~$report.docx", "~$", "~$x"}) EXPECT_TRUE(IsOwnerFileName(name)) << name;
  for (const char* name : {"report.docx", "~report.docx", "$~a.docx", "~", "a~$b.docx", ""}) {
    EXPECT_FALSE(IsOwnerFileName(name)) << name;
  }
}

TEST(OwnerFile, TheUserNameComesFromEitherCopyAndNeverCarriesControlCharacters) {
  const std::string wordFile = WordOwnerFileBytes("Jane Doe", u"Jane Doe");
  const struct {
    const char* what;
    std::string bytes;
    std::string user;
  } cases[] = {
      {"as Word writes it", wordFile, "Jane Doe"},
      {"the UTF-16 copy wins", WordOwnerFileBytes("J?rgen", u"J\u00FCrgen"), "J\u00FCrgen"},
      {"a pair of surrogates", WordOwnerFileBytes("x", u"a\U0001F600b"), "a\U0001F600b"},
      {"half a pair", WordOwnerFileBytes("x", std::u16string(u"a") + char16_t(0xD800) + u"b"),
       "a\uFFFDb"},
      {"only the 8-bit copy (cut short)", wordFile.substr(0, 20), "Jane Doe"},
      {"8-bit copy in Windows-1252", std::string("\x06J\xFCrg\x80n", 7), "J\u00FCrg\u20ACn"},
      {"an unassigned Windows-1252 byte", std::string("\x03" "a\x81" "b", 4), "a\uFFFDb"},
      {"control characters and line breaks are dropped",
       WordOwnerFileBytes("x", u"Ja\nne\r\u202E\u0007Doe"), "JaneDoe"},
      {"blanks at the ends", WordOwnerFileBytes("  Jo  ", u"  Jo  "), "Jo"},
      {"empty file", "", ""},
      {"one byte", "\x05", ""},
      {"length beyond the file", std::string("\x30" "abc", 4), ""},
      {"length beyond Word's limit", std::string(1, '\x35') + std::string(60, 'a'), ""},
      {"zero lengths", std::string(162, '\0'), ""},
      {"only blanks", WordOwnerFileBytes("   ", u"   "), ""},
      {"UTF-16 length too long falls back", [] {
         std::string b = WordOwnerFileBytes("Ann", u"Ann");
         b[54] = 60;
         return b;
       }(), "Ann"},
      {"garbage", std::string(300, '\xFF'), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OwnerUserName(c.bytes), c.user) << c.what;
}

TEST(OwnerFile, FoundBesideTheDocumentWithTheNameItHolds) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("plenwick-owner-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string document = (folder / "OfficeReport.docx").string();
  EXPECT_FALSE(FindOwnerFile(document));
  std::ofstream(folder / "~$ficeReport.docx", std::ios::binary) << WordOwnerFileBytes("Jane", u"Jane");
  auto owner = FindOwnerFile(document);
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->path, (folder / "~$ficeReport.docx").string());
  EXPECT_EQ(owner->user, "Jane");
  // A garbled owner file still says the document is open, naming nobody.
  std::ofstream(folder / "~$ficeReport.docx", std::ios::binary | std::ios::trunc) << "\x01";
  owner = FindOwnerFile(document);
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->user, "");
  // Another document's owner file says nothing of this one.
  EXPECT_FALSE(FindOwnerFile((folder / "report.docx").string()));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace plenwick::util
