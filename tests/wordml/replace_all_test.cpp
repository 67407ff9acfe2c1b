// Replace All on inline stories: what Word's Find and Replace does to text and runs.

#include "wordml/model/replace_all.h"

#include <gtest/gtest.h>

#include "model_fixture.h"

namespace plenwick::testing {
namespace {

using wordml::ReplaceRequest;

constexpr const char* kTextBox =
    "<w:p><w:r><w:t>before </w:t></w:r><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\">"
    "<w:drawing><wps:txbx><w:txbxContent><w:p><w:r><w:t>cat in box</w:t></w:r></w:p>"
    "</w:txbxContent></wps:txbx></w:drawing></mc:Choice><mc:Fallback><w:pict><v:textbox>"
    "<w:txbxContent><w:p><w:r><w:t>cat in box</w:t></w:r></w:p></w:txbxContent></v:textbox>"
    "</w:pict></mc:Fallback></mc:AlternateContent></w:r><w:r><w:t>cat</w:t></w:r></w:p>";

struct TextCase {
  const char* name;
  std::string body;
  std::string find, replace;
  bool matchCase;
  std::string expected;  // the story text afterwards
  int count;
};

std::string P(const std::string& text) { return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>"; }

class ReplaceTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReplaceTextTest, ChangesTheStoryAsWordDoes) {
  const TextCase& c = GetParam();
  ParsedDocument d(c.body);
  ReplaceRequest r;
  r.findText = c.find;
  r.replaceText = c.replace;
  r.options.matchCase = c.matchCase;
  const int count = wordml::ReplaceAll(d.w, d.body, r, [&]() -> const wordml::StyleSheet& { return d.sheet; });
  EXPECT_EQ(count, c.count);
  EXPECT_EQ(d.Text(), c.expected) << d.Xml();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceTextTest,
    ::testing::Values(
        TextCase{"simple", P("Hello world"), "world", "there", false, "Hello there|", 1},
        TextCase{"every_match", P("a cat and a cat"), "cat", "dog", false, "a dog and a dog|", 2},
        TextCase{"across_runs",
                 "<w:p><w:r><w:t>hel</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>lo wor</w:t></w:r>"
                 "<w:r><w:t>ld!</w:t></w:r></w:p>",
                 "hello world", "bye", false, "bye!|", 1},
        TextCase{"capitals_give_capitals", P("HELLO there"), "hello", "world", false, "WORLD there|", 1},
        TextCase{"initial_capital_carried", P("Hello there"), "hello", "world", false, "World there|", 1},
        TextCase{"lower_stays_lower", P("hello there"), "hello", "world", false, "world there|", 1},
        TextCase{"match_case_respected", P("Cat cat"), "cat", "dog", true, "Cat dog|", 1},
        TextCase{"accented_case_folding", P("\xC3\x89t\xC3\xA9 \xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9", "x", false, "X x|", 2},
        TextCase{"empty_replacement_deletes", P("a cat sat"), "cat ", "", false, "a sat|", 1},
        TextCase{"tab_code_both_ways", P("a\tb") , "^t", "^l", false, "a/b|", 1},
        TextCase{"caret_code", P("1^2"), "^^", "**", false, "1**2|", 1},
        TextCase{"any_digit", P("a1b22"), "^#", "N", false, "aNbNN|", 3},
        TextCase{"any_letter_and_char", P("a1-b"), "^$^?", "X", false, "X-b|", 1},
        TextCase{"white_space_run", P("a \t  b"), "a^wb", "ab", false, "ab|", 1},
        TextCase{"unicode_decimal_code", P("caf\xC3\xA9"), "^u233", "e", false, "cafe|", 1},
        TextCase{"ansi_code", P("a\xE2\x80\x94" "b"), "^0151", "-", false, "a-b|", 1},
        TextCase{"found_text_code", P("cat"), "cat", "[^&]", false, "[cat]|", 1},
        TextCase{"paragraph_mark_in_find_joins", P("one") + P("two") + P("end"), "one^ptwo", "x", false, "x|end|", 1},
        TextCase{"paragraph_mark_in_replacement_splits", P("ab") + P("end"), "a", "1^p2", false, "1|2b|end|", 1},
        // One pass, as in Word: what a replacement produces is not searched again.
        TextCase{"empty_paragraphs_removed", P("a") + "<w:p/><w:p/>" + P("b"), "^p^p", "^p", false, "a||b|", 1},
        TextCase{"last_mark_never_removed", P("a") + P("b"), "b^p", "", false, "a|b|", 0},
        TextCase{"cell_end_not_crossed",
                 "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc><w:tc>" + P("y") +
                     "</w:tc></w:tr></w:tbl>" + P("z"),
                 "x^py", "q", false, "x|y|z|", 0},
        TextCase{"deleted_text_not_matched",
                 "<w:p><w:del w:id=\"1\" w:author=\"a\"><w:r><w:delText>cat</w:delText></w:r></w:del>"
                 "<w:r><w:t>dog</w:t></w:r></w:p>",
                 "catdog", "x", false, "dog|", 0},
        TextCase{"field_result_matched_code_not",
                 "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> REF cat </w:instrText></w:r>"
                 "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>cat</w:t></w:r>"
                 "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>",
                 "cat", "dog", false, "dog|", 1},
        TextCase{"text_boxes_are_not_main_story", kTextBox, "cat", "dog", false, "before dog|", 1},
        TextCase{"into_hyperlink",
                 "<w:p><w:r><w:t xml:space=\"preserve\">go </w:t></w:r><w:hyperlink r:id=\"rId9\"><w:r>"
                 "<w:t>here</w:t></w:r></w:hyperlink><w:r><w:t>!</w:t></w:r></w:p>",
                 "go here", "see", false, "see!|", 1},
        TextCase{"symbols_and_hyphens",
                 "<w:p><w:r><w:t>a</w:t><w:noBreakHyphen/><w:t>b</w:t><w:softHyphen/><w:t>c</w:t></w:r></w:p>",
                 "a^~b^-c", "ok", false, "ok|", 1},
        TextCase{"page_break_code",
                 "<w:p><w:r><w:t>a</w:t><w:br w:type=\"page\"/><w:t>b</w:t></w:r></w:p>",
                 "^m", " ", false, "a b|", 1},
        TextCase{"empty_find_does_nothing", P("abc"), "", "x", false, "abc|", 0}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

wordml::StylesProvider Styles(const ParsedDocument& d) {
  return [&d]() -> const wordml::StyleSheet& { return d.sheet; };
}

struct WildcardCase {
  std::string body;
  std::string find, replace;
  std::string expected;  // the story text afterwards
  int count;
};

// Use wildcards: groups in the replacement, case-sensitive matching, runs and marks.
TEST(ReplaceAll, WildcardsReplaceAsWordDoes) {
  const WildcardCase cases[] = {
      {P("Mr John Smith"), "(John) (Smith)", "\\2, \\1", "Mr Smith, John|", 1},
      {P("Sat sat set"), "s?t", "X", "Sat X X|", 2},
      {P("Hello world"), "<[a-z]@>", "[^&]", "Hello [world]|", 1},
      {P("10 100 1000"), "10{2,}", "N", "10 N N|", 2},
      {P("one") + P("two"), "one^13two", "x", "x|", 1},
      {P("a-b"), "(?)-(?)", "\\2^p\\1", "b|a|", 1},
      {"<w:p><w:r><w:t>ab</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>cd</w:t></w:r></w:p>",
       "b*c", "X", "aXd|", 1},
      {P("\xC3\xBC" "ber dr\xC3\xBC" "ber"), "<\xC3\xBC" "ber", "U", "U dr\xC3\xBC" "ber|", 1},
  };
  for (const WildcardCase& c : cases) {
    ParsedDocument d(c.body);
    ReplaceRequest r;
    r.findText = c.find;
    r.replaceText = c.replace;
    r.wildcards = std::make_shared<search::WildcardFinder>(c.find);
    const int count =
        wordml::ReplaceAll(d.w, d.body, r, [&]() -> const wordml::StyleSheet& { return d.sheet; });
    EXPECT_EQ(count, c.count) << c.find;
    EXPECT_EQ(d.Text(), c.expected) << c.find << "\n" << d.Xml();
  }
}

TEST(ReplaceAll, WildcardReplacementsWordRefusesChangeNothing) {
  ParsedDocument d(P("ab"));
  ReplaceRequest r;
  r.findText = "(a)";
  r.replaceText = "\\2";
  r.wildcards = std::make_shared<search::WildcardFinder>(r.findText);
  EXPECT_THROW(
      wordml::ReplaceAll(d.w, d.body, r, [&]() -> const wordml::StyleSheet& { return d.sheet; }),
      search::WildcardError);
  EXPECT_EQ(d.Text(), "ab|");
}

TEST(ReplaceAll, ReplacementTakesTheFormattingOfTheFirstFoundCharacter) {
  ParsedDocument d("<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>hel</w:t></w:r><w:r><w:t>lo</w:t></w:r></w:p>");
  ReplaceRequest r;
  r.findText = "hello";
  r.replaceText = "bye";
  ASSERT_EQ(wordml::ReplaceAll(d.w, d.body, r, Styles(d)), 1);
  EXPECT_EQ(d.Xml(), "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">bye</w:t></w:r></w:p>");
}

TEST(ReplaceAll, WholeWordOnly) {
  ParsedDocument d(P("cat concat cat."));
  ReplaceRequest r;
  r.findText = "cat";
  r.replaceText = "dog";
  r.options.matchWholeWord = true;
  EXPECT_EQ(wordml::ReplaceAll(d.w, d.body, r, Styles(d)), 2);
  EXPECT_EQ(d.Text(), "dog concat dog.|");
}

TEST(ReplaceAll, InvalidCodesAreRefusedBeforeAnythingChanges) {
  ParsedDocument d(P("a^b"));
  const std::string before = d.Xml();
  for (const auto& [find, replace] : std::vector<std::pair<std::string, std::string>>{
           {"^d", "x"}, {"a", "^?"}, {"a", "^c"}, {"a^", "x"}, {"^&", "x"},
           // Characters no XML part can hold.
           {"a", "^7"}, {"a", "^0001"}, {"a", "^u55296"}, {"a", "x\x02y"},
           // Longer than Word accepts.
           {std::string(256, 'a'), "x"}, {"a", std::string(256, 'x')}}) {
    ReplaceRequest r;
    r.findText = find;
    r.replaceText = replace;
    EXPECT_THROW(wordml::ReplaceAll(d.w, d.body, r, Styles(d)), wordml::PatternError) << find << " " << replace;
  }
  EXPECT_EQ(d.Xml(), before);
}

// Formatting criteria and replacement formatting.

constexpr const char* kStyles =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\" w:hAnsiTheme=\"minorHAnsi\"/>"
    "<w:sz w:val=\"22\"/></w:rPr></w:rPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"/>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading\"><w:basedOn w:val=\"Normal\"/><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:rPr><w:b/></w:rPr></w:style>";

std::string R(const std::string& rPr, const std::string& text) {
  return "<w:r>" + (rPr.empty() ? "" : "<w:rPr>" + rPr + "</w:rPr>") + "<w:t>" + text + "</w:t></w:r>";
}

TEST(ReplaceFormat, SizeOnlyReplaceChangesMatchingRunsAndMarks) {
  ParsedDocument d("<w:p>" + R("<w:sz w:val=\"16\"/>", "small") + R("", "normal") +
                       "</w:p><w:p><w:pPr><w:rPr><w:sz w:val=\"16\"/></w:rPr></w:pPr>" + R("", "x") + "</w:p>",
                   kStyles);
  ReplaceRequest r;
  r.format = true;
  r.find.halfPoints = 16;
  r.replacement.halfPoints = 20;
  EXPECT_EQ(wordml::ReplaceAll(d.w, d.body, r, Styles(d)), 2);
  EXPECT_EQ(d.Xml(),
            "<w:p><w:r><w:rPr><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/></w:rPr><w:t>small</w:t></w:r>"
            "<w:r><w:t>normal</w:t></w:r></w:p><w:p><w:pPr><w:rPr><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/>"
            "</w:rPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p>");
}

TEST(ReplaceFormat, BoldFromStylesIsFoundAndTurnedOffByDirectFormatting) {
  ParsedDocument d("<w:p>" + R("<w:rStyle w:val=\"Strong\"/>", "strong") + R("<w:b/>", "direct") +
                       R("", "plain") + "</w:p>",
                   kStyles);
  ReplaceRequest r;
  r.format = true;
  r.find.bold = true;
  r.replacement.bold = false;
  EXPECT_EQ(wordml::ReplaceAll(d.w, d.body, r, Styles(d)), 2);
  EXPECT_EQ(d.Xml(),
            "<w:p><w:r><w:rPr><w:rStyle w:val=\"Strong\"/><w:b w:val=\"0\"/><w:bCs w:val=\"0\"/></w:rPr>"
            "<w:t>strong</w:t></w:r><w:r><w:t>direct</w:t></w:r><w:r><w:t>plain</w:t></w:r></w:p>");
}

TEST(ReplaceFormat, NotBoldIsACriterion) {
  ParsedDocument d("<w:p>" + R("<w:b/>", "bold") + R("", "plain") + "</w:p>", kStyles);
  ReplaceRequest r;
  r.format = true;
  r.find.bold = false;
  r.replacement.italic = true;
  wordml::ReplaceAll(d.w, d.body, r, Styles(d));
  EXPECT_NE(d.Xml().find("<w:r><w:rPr><w:b/></w:rPr><w:t>bold</w:t></w:r>"), std::string::npos);
  EXPECT_NE(d.Xml().find("<w:r><w:rPr><w:i/><w:iCs/></w:rPr><w:t>plain</w:t></w:r>"), std::string::npos);
}

TEST(ReplaceFormat, ThemeFontsAreTheFontsFound) {
  ParsedDocument d("<w:p>" + R("", "themed") + R("<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/>", "arial") + "</w:p>",
                   kStyles);
  ReplaceRequest r;
  r.format = true;
  r.find.name = "calibri";
  r.replacement.name = "Times New Roman";
  EXPECT_EQ(wordml::ReplaceAll(d.w, d.body, r, Styles(d)), 2);  // the run and the mark
  EXPECT_NE(d.Xml().find("<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/></w:rPr><w:t>themed"),
            std::string::npos) << d.Xml();
  EXPECT_NE(d.Xml().find("w:ascii=\"Arial\""), std::string::npos);
}

TEST(ReplaceFormat, HighlightRemovedEverywhere) {
  ParsedDocument d("<w:p><w:pPr><w:rPr><w:highlight w:val=\"yellow\"/></w:rPr></w:pPr>" +
                       R("<w:highlight w:val=\"green\"/><w:sz w:val=\"30\"/>", "lit") + R("", "plain") + "</w:p>",
                   kStyles);
  ReplaceRequest r;
  r.format = true;
  r.find.highlight = true;
  r.replacement.highlight = false;
  EXPECT_EQ(wordml::ReplaceAll(d.w, d.body, r, Styles(d)), 2);
  EXPECT_EQ(d.Xml(), "<w:p><w:r><w:rPr><w:sz w:val=\"30\"/></w:rPr><w:t>lit</w:t></w:r>"
                     "<w:r><w:t>plain</w:t></w:r></w:p>");
}

TEST(ReplaceFormat, TextWithFormatReplacesOnlyMatchingStretches) {
  ParsedDocument d("<w:p>" + R("<w:b/>", "cat ") + R("", "cat") + "</w:p>", kStyles);
  ReplaceRequest r;
  r.format = true;
  r.findText = "cat";
  r.replaceText = "dog";
  r.find.bold = false;
  r.replacement.italic = true;
  EXPECT_EQ(wordml::ReplaceAll(d.w, d.body, r, Styles(d)), 1);
  EXPECT_EQ(d.Text(), "cat dog|");
  EXPECT_NE(d.Xml().find("<w:r><w:rPr><w:i/><w:iCs/></w:rPr><w:t xml:space=\"preserve\">dog</w:t></w:r>"),
            std::string::npos) << d.Xml();
}

TEST(ReplaceFormat, EmptyReplacementWithFormattingKeepsTheTextAndSplitsRuns) {
  ParsedDocument d("<w:p>" + R("", "a cat b") + "</w:p>", kStyles);
  ReplaceRequest r;
  r.format = true;
  r.findText = "cat";
  r.replacement.bold = true;
  EXPECT_EQ(wordml::ReplaceAll(d.w, d.body, r, Styles(d)), 1);
  EXPECT_EQ(d.Text(), "a cat b|");
  EXPECT_EQ(d.Xml(), "<w:p><w:r><w:t xml:space=\"preserve\">a </w:t></w:r><w:r><w:rPr><w:b/><w:bCs/></w:rPr>"
                     "<w:t xml:space=\"preserve\">cat</w:t></w:r><w:r><w:t xml:space=\"preserve\"> b</w:t></w:r></w:p>");
}

TEST(ReplaceFormat, FormatOffIgnoresFormattingCriteria) {
  ParsedDocument d("<w:p>" + R("<w:b/>", "cat") + "</w:p>", kStyles);
  ReplaceRequest r;
  r.findText = "cat";
  r.replaceText = "dog";
  r.find.bold = false;
  r.replacement.italic = true;
  EXPECT_EQ(wordml::ReplaceAll(d.w, d.body, r, Styles(d)), 1);
  EXPECT_EQ(d.Xml().find("<w:i/>"), std::string::npos);
}

}  // namespace
}  // namespace plenwick::testing
