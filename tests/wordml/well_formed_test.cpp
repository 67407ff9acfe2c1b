// Parts that are not well-formed in ways the XML parser lets pass are refused with the
// engine's "not well-formed" error, and the file is left as it was.

#include <gtest/gtest.h>

#include "automation/automation_error.h"
#include "automation/provider_registry.h"
#include "docx_builder.h"
#include "wordml/builtin_engine.h"
#include "wordml/package/zip_package.h"
#include "wordml/xml/xml_part.h"

namespace plenwick::testing {
namespace {

using automation::Variant;

std::string Body(const std::string& text) {
  return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

std::string Replaced(std::string s, const std::string& from, const std::string& to) {
  s.replace(s.find(from), from.size(), to);
  return s;
}

struct Damage {
  const char* name;
  std::string part;  // "word/document.xml" or "word/styles.xml"
  std::string content;
};

std::vector<Damage> Damages() {
  const std::string styles = StylesXml("<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"22\"/></w:rPr>"
                                       "</w:rPrDefault></w:docDefaults>");
  return {
      {"reference_to_non_character", "word/document.xml", DocumentXml(Body("a&#xFFFE;b"))},
      {"reference_to_ffff_decimal", "word/document.xml", DocumentXml(Body("a&#65535;b"))},
      {"reference_to_control_character", "word/document.xml", DocumentXml(Body("a&#x1;b"))},
      {"reference_to_nul", "word/document.xml", DocumentXml(Body("a&#0;b"))},
      {"reference_to_surrogate", "word/document.xml", DocumentXml(Body("a&#xD800;b"))},
      {"reference_beyond_unicode", "word/document.xml", DocumentXml(Body("a&#x110000;b"))},
      {"reference_in_attribute", "word/document.xml",
       DocumentXml("<w:p><w:r><w:rPr><w:rFonts w:ascii=\"A&#xFFFF;\"/></w:rPr><w:t>x</w:t></w:r></w:p>")},
      {"unknown_entity", "word/document.xml", DocumentXml(Body("a &nbsp; b"))},
      {"bare_ampersand", "word/document.xml", DocumentXml(Body("salt & pepper"))},
      {"raw_control_character", "word/document.xml", DocumentXml(Body("a\x01" "b"))},
      {"raw_non_character", "word/document.xml", DocumentXml(Body("a\xEF\xBF\xBE" "b"))},
      {"invalid_utf8_in_text", "word/document.xml", DocumentXml(Body("caf\xE9"))},
      {"truncated_utf8_in_text", "word/document.xml", DocumentXml(Body("a\xE2\x82"))},
      {"overlong_utf8_in_text", "word/document.xml", DocumentXml(Body("a\xC0\xAF" "b"))},
      {"encoded_surrogate_in_text", "word/document.xml", DocumentXml(Body("a\xED\xA0\x80" "b"))},
      {"invalid_utf8_in_attribute", "word/document.xml",
       DocumentXml("<w:p><w:r><w:rPr><w:rFonts w:ascii=\"Ari\xFF" "l\"/></w:rPr><w:t>x</w:t></w:r></w:p>")},
      {"duplicate_attribute", "word/document.xml",
       DocumentXml("<w:p><w:r><w:rPr><w:sz w:val=\"20\" w:val=\"22\"/></w:rPr><w:t>x</w:t></w:r></w:p>")},
      {"duplicate_attribute_in_styles", "word/styles.xml",
       Replaced(styles, "<w:sz w:val=\"22\"/>", "<w:sz w:val=\"22\" w:val=\"22\"/>")},
      {"nonsense_standalone", "word/document.xml",
       Replaced(DocumentXml(Body("x")), "standalone=\"yes\"", "standalone=\"maybe\"")},
      {"nonsense_version", "word/document.xml",
       Replaced(DocumentXml(Body("x")), "version=\"1.0\"", "version=\"banana\"")},
  };
}

class WellFormedTest : public ::testing::TestWithParam<Damage> {};

TEST_P(WellFormedTest, IsRefusedAndTheFileStaysAsItWas) {
  const Damage& d = GetParam();
  wordml::RegisterBuiltInEngine();
  Variant word = automation::CreateOleObject("Word.Application", nullptr);
  TempFolder folder;
  const std::string path = (folder / "doc.docx").string();
  std::map<std::string, std::string> parts{{"word/document.xml", DocumentXml(Body("fine"))}};
  parts[d.part] = d.content;
  WritePackage(path, parts);
  const std::string before = ReadFile(path);
  try {
    word.Get("Documents").CallNamed("Open", {{"FileName", Variant(path).asRef()}});
    // Styles are read when formatting is first needed.
    word.Get("ActiveDocument").Get("Content").Get("Font").Get("Size");
    ADD_FAILURE() << "read";
  } catch (const automation::AutomationError& e) {
    EXPECT_NE(std::string(e.what()).find("is not well-formed XML"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(d.part), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadFile(path), before);
}

INSTANTIATE_TEST_SUITE_P(Damages, WellFormedTest, ::testing::ValuesIn(Damages()),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(WellFormed, WhatXmlAllowsIsKept) {
  for (const std::string& text : {
           std::string("&#x9;&#xA;&#xD7FF;&#xE000;&#xFFFD;&#x10000;&#x10FFFF;&#0000065;&amp;&lt;&gt;&quot;&apos;"),
           std::string("caf\xC3\xA9 \xF0\x9F\x98\x80 \xEF\xBB\xBF"),
           std::string("<![CDATA[a & b &#0; ]]>"),
           std::string("x<!-- salt & pepper -->y<?mark & more?>"),
       }) {
    pugi::xml_document doc;
    EXPECT_NO_THROW(wordml::ParseXmlPart(doc, DocumentXml(Body(text)), "word/document.xml")) << text;
  }
  pugi::xml_document doc;
  EXPECT_NO_THROW(wordml::ParseXmlPart(
      doc, "<?xml version=\"1.1\" encoding=\"utf-8\" standalone=\"no\"?><a b=\"1\" c=\"2\"/>", "x.xml"));
  // Many attributes: the duplicate check stays linear and still finds the repeated one.
  std::string many = "<a";
  for (int i = 0; i < 50000; ++i) many += " a" + std::to_string(i) + "=\"\"";
  EXPECT_NO_THROW(wordml::ParseXmlPart(doc, many + "/>", "x.xml"));
  EXPECT_THROW(wordml::ParseXmlPart(doc, many + " a777=\"\"/>", "x.xml"), wordml::PackageError);
}

}  // namespace
}  // namespace plenwick::testing

namespace plenwick::testing {
namespace {

// Entries the engine never reads are copied as they were, damage and all; only what it
// reads must be well-formed.
TEST(WellFormed, EntriesNeverReadAreKeptAsTheyWere) {
  wordml::RegisterBuiltInEngine();
  Variant word = automation::CreateOleObject("Word.Application", nullptr);
  TempFolder folder;
  const std::string path = (folder / "doc.docx").string();
  const std::string damaged = "<?xml version=\"1.0\" standalone=\"maybe\"?><a b=\"1\" b=\"2\">&#xFFFE;\xFF</a>";
  WritePackage(path, {{"word/document.xml", DocumentXml(Body("a cat"))},
                      {"word/styles.xml", damaged},
                      {"customXml/item1.xml", damaged}});
  word.Get("Documents").CallNamed("Open", {{"FileName", Variant(path).asRef()}});
  const Variant find = word.Get("Selection").Get("Find");
  find.Put("Text", Variant("cat"));
  find.Get("Replacement").Put("Text", Variant("dog"));
  find.CallNamed("Execute", {{"Replace", Variant(int32_t{2})}});
  word.Get("ActiveDocument").Call("SaveAs", {Variant(path).asRef()});
  word.Get("ActiveDocument").Call("Close", {Variant(0), automation::EmptyParam(), automation::EmptyParam()});
  EXPECT_NE(ReadEntry(path, "word/document.xml").find("a dog"), std::string::npos);
  EXPECT_EQ(ReadEntry(path, "word/styles.xml"), damaged);
  EXPECT_EQ(ReadEntry(path, "customXml/item1.xml"), damaged);
}

}  // namespace
}  // namespace plenwick::testing
