// The RTF writer: what a reader shows must be the lines, in the fixed-pitch font.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "rtf_reader.h"
#include "util/rtf_writer.h"

namespace plenwick::util {
namespace {

using Lines = std::vector<std::string>;

TEST(RtfWriterTest, LinesReadBackAsParagraphs) {
  const Lines cases[] = {
      {"Date / Time....: 2009-03-17 14:03:27", "", "a.doc.....:12 / 60", "", "Totals: 1"},
      {"braces {x} and back\\slash", "tab\there"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD", "emoji \xF0\x9F\x98\x80 end"},
      {"12 / 60", "7"},  // digits right after paragraph marks
      {"only line"},
  };
  for (const auto& lines : cases) {
    SCOPED_TRACE(lines.front());
    const std::string rtf = RtfFromLines(lines);
    for (const unsigned char c : rtf) EXPECT_LT(c, 0x80) << "RTF must be plain ASCII";
    const auto content = testing::ReadRtf(rtf);
    EXPECT_TRUE(content.wellFormed);
    EXPECT_EQ(content.paragraphs, lines);
    EXPECT_EQ(content.fonts, Lines{"Courier New"});
  }
}

TEST(RtfWriterTest, NoLinesGivesADocumentWithoutText) {
  const auto content = testing::ReadRtf(RtfFromLines({}));
  EXPECT_TRUE(content.wellFormed);
  EXPECT_TRUE(content.paragraphs.empty());
}

TEST(RtfWriterTest, UnicodeEscapesAreSigned16BitWithFallback) {
  const std::string rtf = RtfFromLines({"\xC3\xA9\xEF\xBF\xBD\xF0\x9F\x98\x80"});
  EXPECT_NE(rtf.find("\\u233?\\u-3?\\u-10179?\\u-8704?"), std::string::npos) << rtf;
}

TEST(RtfWriterTest, MalformedUtf8BecomesReplacementCharacter) {
  const auto content = testing::ReadRtf(RtfFromLines({"a\xFF" "b\xC3", "\xE2\x82"}));
  EXPECT_EQ(content.paragraphs,
            (Lines{"a\xEF\xBF\xBD" "b\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD"}));
}

TEST(RtfFileNameForTest, AppendsRtfUnlessTheExtensionIsRtf) {
  const struct {
    const char* chosen;
    const char* written;
  } cases[] = {
      {"report", "report.rtf"},
      {"Report.RTF", "Report.RTF"},
      {"report.txt", "report.txt.rtf"},
      {"C:\\my.docs\\report", "C:\\my.docs\\report.rtf"},
      {"/home/u/my.docs/report", "/home/u/my.docs/report.rtf"},
      {"/tmp/a.rtf", "/tmp/a.rtf"},
      {"/tmp/a.rtf.bak", "/tmp/a.rtf.bak.rtf"},
      {"/tmp/.rtf", "/tmp/.rtf"},
  };
  for (const auto& c : cases) EXPECT_EQ(RtfFileNameFor(c.chosen), c.written) << c.chosen;
}

#ifndef _WIN32
// A real rich-text reader, when one is installed: LibreOffice converts the file to text.
TEST(RtfWriterTest, LibreOfficeShowsTheLines) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "no soffice";
  namespace fs = std::filesystem;
  // Own folder and profile per process: other test runs may convert at the same time.
  const fs::path dir = fs::temp_directory_path() / ("plenwick-rtf-lo-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const Lines lines = {"Date / Time....: 2009-03-17", "", "caf\xC3\xA9.doc..:12 / 60",
                       "Totals: 12 words"};
  std::ofstream(dir / "report.rtf", std::ios::binary) << RtfFromLines(lines);
  const std::string command = "cd '" + dir.string() +
                              "' && HOME='" + dir.string() +
                              "' timeout 120 soffice --headless --convert-to 'txt:Text (encoded):UTF8' "
                              "report.rtf >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0 || !fs::exists(dir / "report.txt")) {
    GTEST_SKIP() << "soffice could not convert";
  }
  std::ifstream in(dir / "report.txt", std::ios::binary);
  Lines read;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    read.push_back(line);
  }
  if (!read.empty() && read.front().rfind("\xEF\xBB\xBF", 0) == 0) read.front().erase(0, 3);
  EXPECT_EQ(read, lines);
  fs::remove_all(dir);
}

#endif

}  // namespace
}  // namespace plenwick::util
