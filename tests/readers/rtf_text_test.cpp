// The RTF reader's text: which destinations count, fields, notes, Unicode and code pages,
// tracked deletions, and the refusal of damaged files.

#include <gtest/gtest.h>

#include <string>

#include "util/utf8.h"
#include "wordml/reader/read_error.h"
#include "wordml/rtf/rtf_text.h"

namespace plenwick::testing {
namespace {

using wordml::reader::NoteKind;
using wordml::reader::ReadError;
using wordml::reader::TextDocument;

std::string Main(const std::string& rtf) {
  TextDocument doc;
  wordml::rtf::ReadRtfText(rtf, doc);
  return util::Utf32ToUtf8(doc.MainText());
}

struct TextCase {
  const char* what;
  const char* rtf;
  const char* main;  // UTF-8
};

class RtfMainText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfMainText, IsWhatWordShows) {
  EXPECT_EQ(Main(GetParam().rtf), GetParam().main) << GetParam().what;
}

const TextCase kTextCases[] = {
    {"plain paragraphs", R"({\rtf1\ansi Hello\par world})", "Hello\rworld"},
    {"tables, fonts, styles and information are skipped",
     R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red0;}{\stylesheet{\s1 Normal;}}{\info{\title T}}A})", "A"},
    {"\\* destinations are skipped", R"({\rtf1 A{\*\generator Writer;}{\*\bkmkstart x}B})", "AB"},
    {"\\* inside a group is ignored", R"({\rtf1 {\b\*\cs7 kept}})", "kept"},
    {"a field keeps its result, not its instruction",
     R"({\rtf1 {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}} end})", "link end"},
    {"a field instruction without \\* is skipped too", R"({\rtf1 {\field{\fldinst PAGE}{\fldrslt 3}}})", "3"},
    {"headers, footers, pictures, objects, shapes and list labels are skipped",
     R"({\rtf1 {\header H}{\footer F}{\pict 0a0b}{\object{\result R}}{\shp{\shptxt S}}{\listtext 1.}x})", "x"},
    {"\\uN with its ANSI copy skipped by \\uc", R"({\rtf1\uc1 caf\u233 e\uc2 \u26085 ??s})", "café日s"},
    {"\\uc0 has no ANSI copy", R"({\rtf1\uc0 \u1071\u1103})", "Яя"},
    {"a negative \\uN and a surrogate pair", R"({\rtf1\uc0 \u-3913 \u-10179\u-8694 })", "\xEF\x82\xB7\xF0\x9F\x98\x8A"},
    {"an unpaired surrogate is U+FFFD", R"({\rtf1\uc0 a\u-10240 b})", "a\xEF\xBF\xBD" "b"},
    {"\\'hh in the document's code page", R"({\rtf1\ansi\ansicpg1250 \'9a\'e8})", "šč"},
    {"\\'hh in the font's character set",
     R"({\rtf1\ansi{\fonttbl{\f1\fcharset128 MS Mincho;}}\f1 \'82\'a0\'82\'a2})", "あい"},
    {"\\'hh defaults to 1252", R"({\rtf1 \'93q\'94})", "\xE2\x80\x9Cq\xE2\x80\x9D"},
    {"symbols and marks", R"({\rtf1 a\~b\-c\_d\tab e\line f\page g\emdash})",
     "a\xC2\xA0" "b\x1F" "c\x1E" "d\te\vf\fg\xE2\x80\x94"},
    {"escaped braces and backslash", R"({\rtf1 \{x\}\\})", "{x}\\"},
    {"cells and rows end like paragraphs", R"({\rtf1 \intbl a\cell b\cell\row c})", "a\rb\r\rc"},
    {"tracked deletions are left out", R"({\rtf1 keep{\deleted gone} also\deleted  x\plain  y})", "keep also y"},
    {"\\bin data is skipped whole", "{\\rtf1 {\\pict\\bin3 }{x}y}", "y"},
    {"\\upr keeps its Unicode copy", R"({\rtf1 {\upr{ansi}{\*\ud{uni}}}})", "uni"},
    {"line ends in the file are not text", "{\\rtf1 a\r\nb}", "ab"},
    {"text after the document's last brace is not read", R"({\rtf1 a}b)", "a"},
    {"a file cut short keeps what it has", R"({\rtf1 {\b a})", "a"},
    {"comments are not text", R"({\rtf1 a{\*\atnid x}{\*\annotation note}b})", "ab"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfMainText, ::testing::ValuesIn(kTextCases));

TEST(RtfNotes, FootnotesAndEndnotesAreStoriesOfTheirOwnWithoutTheirMarks) {
  TextDocument doc;
  wordml::rtf::ReadRtfText(
      R"({\rtf1 One{\super\chftn}{\footnote\pard {\super\chftn} first note}two)"
      R"({\super\chftn}{\footnote\ftnalt {\super\chftn} an endnote}.})",
      doc);
  EXPECT_EQ(util::Utf32ToUtf8(doc.MainText()), "Onetwo.");
  ASSERT_EQ(doc.Notes(NoteKind::Footnote).size(), 1u);
  EXPECT_EQ(util::Utf32ToUtf8(doc.Notes(NoteKind::Footnote)[0]), " first note");
  ASSERT_EQ(doc.Notes(NoteKind::Endnote).size(), 1u);
  EXPECT_EQ(util::Utf32ToUtf8(doc.Notes(NoteKind::Endnote)[0]), " an endnote");
}

struct DamagedCase {
  std::string rtf;
  const char* message;
};

TEST(RtfDamaged, FailsWithAMessageNamingTheFormat) {
  const DamagedCase cases[] = {
      {"Hello", "The RTF document is damaged: it does not begin with {\\rtf."},
      {"{\\rtf1 {\\pict\\bin99 ab}}", "The RTF document is damaged: a \\bin block runs past the end of the file."},
      {"{\\rtf1 " + std::string(2000, '{'),
       "The RTF document is damaged: its groups nest deeper than 1000 levels."},
  };
  for (const auto& c : cases) {
    TextDocument doc;
    try {
      wordml::rtf::ReadRtfText(c.rtf, doc);
      ADD_FAILURE() << "accepted: " << c.rtf.substr(0, 40);
    } catch (const ReadError& e) {
      EXPECT_EQ(e.kind(), ReadError::Kind::Damaged);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(RtfDamaged, HugeNumbersAndLongWordsAreReadWithinBounds) {
  EXPECT_EQ(Main(R"({\rtf1\uc99999999999999 \u99999999999 a\bin-5 b})"), "\xEF\xBF\xBF");
  EXPECT_EQ(Main("{\\rtf1 \\" + std::string(100000, 'x') + " y}"), "y");
  // Fonts past the kept number read in the document's code page.
  std::string fonts = "{\\rtf1{\\fonttbl";
  for (int i = 0; i < 5000; ++i) fonts += "{\\f" + std::to_string(i) + "\\fcharset128 F;}";
  EXPECT_EQ(Main(fonts + "}\\f1 \\'82\\'a0\\f4999 \\'e9}"), "あé");
}

}  // namespace
}  // namespace plenwick::testing
