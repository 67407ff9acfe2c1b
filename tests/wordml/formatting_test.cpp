// Effective formatting: the style hierarchy, the toggle rule and theme fonts.

#include "wordml/model/formatting.h"

#include <gtest/gtest.h>

#include "model_fixture.h"

namespace plenwick::testing {
namespace {

constexpr const char* kStyles =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\"/><w:sz w:val=\"22\"/>"
    "</w:rPr></w:rPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"H1\"><w:basedOn w:val=\"Normal\"/><w:rPr><w:rFonts w:asciiTheme=\"majorHAnsi\"/><w:b/><w:sz w:val=\"32\"/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"H2\"><w:basedOn w:val=\"H1\"/><w:rPr><w:i/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Loop\"><w:basedOn w:val=\"Loop\"/></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:rPr><w:b/><w:u w:val=\"double\"/></w:rPr></w:style>"
    "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:rPr><w:sz w:val=\"18\"/><w:i/></w:rPr></w:style>";

struct Case {
  const char* name;
  std::string body;  // the first run of the body is looked at
  int halfPoints;
  std::string font;
  bool bold, italic;
  int underline;
};

class FormattingTest : public ::testing::TestWithParam<Case> {};

TEST_P(FormattingTest, ResolvesAsWord) {
  const Case& c = GetParam();
  ParsedDocument d(c.body, kStyles);
  const auto runs = wordml::StoryRuns(d.w, d.body);
  ASSERT_FALSE(runs.empty());
  const wordml::CharFormat f = wordml::EffectiveFormat(d.w, runs.front(), d.sheet);
  EXPECT_EQ(f.halfPoints, c.halfPoints);
  EXPECT_EQ(f.fontName, c.font);
  EXPECT_EQ(f.bold, c.bold);
  EXPECT_EQ(f.italic, c.italic);
  EXPECT_EQ(f.underline, c.underline);
}

std::string Para(const std::string& style, const std::string& rPr) {
  return "<w:p>" + (style.empty() ? "" : "<w:pPr><w:pStyle w:val=\"" + style + "\"/></w:pPr>") +
         "<w:r>" + (rPr.empty() ? "" : "<w:rPr>" + rPr + "</w:rPr>") + "<w:t>x</w:t></w:r></w:p>";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormattingTest,
    ::testing::Values(
        Case{"default_paragraph_style", Para("", ""), 24, "Calibri", false, false, 0},
        Case{"based_on_chain", Para("H2", ""), 32, "Calibri Light", true, true, 0},
        Case{"direct_wins", Para("H2", "<w:sz w:val=\"40\"/><w:b w:val=\"0\"/><w:rFonts w:ascii=\"Arial\"/>"), 40, "Arial", false, true, 0},
        Case{"theme_attribute_beats_literal", Para("", "<w:rFonts w:ascii=\"Arial\" w:asciiTheme=\"majorHAnsi\"/>"), 24, "Calibri Light", false, false, 0},
        // Bold from the paragraph style and from the character style cancel out.
        Case{"toggle_exclusive_or", Para("H1", "<w:rStyle w:val=\"Strong\"/>"), 32, "Calibri Light", false, false, 3},
        Case{"character_style", Para("", "<w:rStyle w:val=\"Strong\"/>"), 24, "Calibri", true, false, 3},
        Case{"style_loop_ends", Para("Loop", ""), 22, "Calibri", false, false, 0},
        Case{"unknown_style", Para("Nope", ""), 24, "Calibri", false, false, 0},
        Case{"table_style_under_paragraph_style",
             "<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/></w:tblPr><w:tr><w:tc>" + Para("", "") +
                 "</w:tc></w:tr></w:tbl><w:p/>",
             24, "Calibri", false, true, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(Formatting, WithoutStylesWordsOwnDefaultsApply) {
  ParsedDocument d(Para("", ""));
  wordml::StyleSheet empty;
  const wordml::CharFormat f = wordml::EffectiveFormat(d.w, wordml::StoryRuns(d.w, d.body).front(), empty);
  EXPECT_EQ(f.halfPoints, 20);
  EXPECT_EQ(f.fontName, "Times New Roman");
}

TEST(Formatting, ThemeFontsAreReadFromTheFontScheme) {
  pugi::xml_document theme;
  wordml::ParseXmlPart(theme,
                       "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements>"
                       "<a:clrScheme/><a:fontScheme><a:majorFont><a:latin typeface=\"Cambria\"/><a:ea typeface=\"\"/>"
                       "</a:majorFont><a:minorFont><a:latin typeface=\"Calibri\"/><a:cs typeface=\"Arial\"/></a:minorFont>"
                       "</a:fontScheme></a:themeElements></a:theme>",
                       "theme");
  const auto fonts = wordml::ThemeFonts::Read(theme.document_element());
  EXPECT_EQ(fonts.Lookup("majorHAnsi"), "Cambria");
  EXPECT_EQ(fonts.Lookup("minorAscii"), "Calibri");
  EXPECT_EQ(fonts.Lookup("minorBidi"), "Arial");
}

}  // namespace
}  // namespace plenwick::testing
