// The batch engine, unchanged, on the built-in engine: every task kind over temporary
// copies of real documents, checked on disk afterwards.

#include <gtest/gtest.h>

#include <filesystem>

#include "docx_builder.h"
#include "engine_fixture.h"
#include "wordml/builtin_engine.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(PLENWICK_CORPUS_DIR) / "docx";

class EngineOnBuiltInTest : public ::testing::Test {
 protected:
  void SetUp() override { wordml::RegisterBuiltInEngine(); }

  std::string Copy(const std::string& name) {
    const fs::path to = folder / name;
    fs::copy_file(kCorpus / name, to);
    host.rows.push_back({to.string()});
    return to.string();
  }
  std::string Fixture(const std::string& body, const std::string& styles = "") {
    const fs::path to = folder / ("fixture" + std::to_string(host.rows.size()) + ".docx");
    std::map<std::string, std::string> parts{{"word/document.xml", DocumentXml(body)}};
    if (!styles.empty()) parts["word/styles.xml"] = StylesXml(styles);
    WritePackage(to, parts);
    host.rows.push_back({to.string()});
    return to.string();
  }
  void Run() {
    engine.Run();
    for (const auto& o : engine.Outcomes()) EXPECT_FALSE(o.failed) << o.error;
  }

  TempFolder folder;
  RunSetup host;
  SetupRun engine{host};
};

TEST_F(EngineOnBuiltInTest, TextReplaceAndCountsOnRealDocuments) {
  const std::string zen = Copy("docx2python__tests__resources__zen_of_python.docx");
  const std::string basic = Copy("docx2python__tests__resources__basic.docx");
  auto& replace = host.AddTask(engine::tkReplaceText);
  replace.FindText = "better than";
  replace.ReplaceText = "worse than";
  host.AddTask(engine::tkWordCount);
  host.AddTask(engine::tkLetterCount);
  const std::string stylesBefore = ReadEntry(zen, "word/styles.xml");
  Run();
  const std::string xml = ReadEntry(zen, "word/document.xml");
  EXPECT_EQ(xml.find("better than"), std::string::npos);
  EXPECT_NE(xml.find("Beautiful is worse than ugly."), std::string::npos);
  EXPECT_EQ(ReadEntry(zen, "word/styles.xml"), stylesBefore);
  ASSERT_EQ(engine.ReportLines().size(), 6u);
  EXPECT_EQ(engine.ReportLines()[0], zen);
  // The Zen of Python: 19 aphorisms and its title.
  EXPECT_GT(std::stoi(engine.ReportLines()[1]), 130);
  EXPECT_EQ(engine.TotalWords(), std::stoi(engine.ReportLines()[1]) + std::stoi(engine.ReportLines()[4]));
  EXPECT_GT(engine.TotalLetters(), 0);
}

TEST_F(EngineOnBuiltInTest, EveryFormattingKindChangesTheDocumentAsWordWould) {
  const std::string doc = Fixture(
      "<w:p><w:r><w:rPr><w:sz w:val=\"16\"/></w:rPr><w:t>eight</w:t></w:r>"
      "<w:r><w:rPr><w:highlight w:val=\"yellow\"/></w:rPr><w:t xml:space=\"preserve\"> lit</w:t></w:r></w:p>"
      "<w:p><w:r><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/><w:sz w:val=\"20\"/></w:rPr><w:t>arial ten</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>Fix tEh typo, teh end</w:t></w:r></w:p>",
      "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>");
  auto& size = host.AddTask(engine::tkReplaceFontSize);  // 8 -> 10 by default
  (void)size;
  auto& font = host.AddTask(engine::tkReplaceFont);  // Arial 10, not bold -> Arial 8
  font.NewBold = true;
  host.AddTask(engine::tkRemoveHighlighting);
  auto& text = host.AddTask(engine::tkReplaceTextAndFont);
  text.TextFind = "teh";
  text.TextReplace = "the";
  text.NewTextUnderline = true;
  Run();
  const std::string xml = ReadEntry(doc, "word/document.xml");
  // 8 pt became 10 pt; the not-bold Arial 10 pt run became bold Arial 8 pt, while the
  // former 8 pt run (now 10 pt, in the default font) stays as it is.
  EXPECT_NE(xml.find("<w:r><w:rPr><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/></w:rPr><w:t>eight</w:t>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/><w:b/><w:bCs/><w:sz w:val=\"16\"/><w:szCs w:val=\"16\"/></w:rPr><w:t>arial ten"),
            std::string::npos) << xml;
  EXPECT_EQ(xml.find("highlight"), std::string::npos);
  // "tEh" has no initial capital, so the replacement keeps its own case.
  const std::string underlined = "<w:u w:val=\"single\"/></w:rPr><w:t xml:space=\"preserve\">the</w:t>";
  EXPECT_NE(xml.find(underlined), xml.rfind(underlined)) << xml;
  EXPECT_NE(xml.find(underlined), std::string::npos) << xml;
}

TEST_F(EngineOnBuiltInTest, SetFontSizeAndNotesCountOnACorpusDocument) {
  const std::string doc = Copy("docx2python__tests__resources__example.docx");
  host.AddTask(engine::tkSetFontSize);  // 13 pt
  host.AddTask(engine::tkWordCount).IncludeNotes = true;
  Run();
  const std::string xml = ReadEntry(doc, "word/document.xml");
  EXPECT_NE(xml.find("<w:sz w:val=\"26\"/>"), std::string::npos);
  for (const char* other : {"<w:sz w:val=\"22\"/>", "<w:sz w:val=\"24\"/>", "<w:sz w:val=\"20\"/>"}) {
    EXPECT_EQ(xml.find(other), std::string::npos) << other;
  }
  EXPECT_GT(engine.WordCount(), 0);
}

TEST_F(EngineOnBuiltInTest, ABadDocumentDoesNotStopTheRun) {
  const fs::path bad = folder / "bad.docx";
  WriteFile(bad, "not a document at all");
  host.rows.push_back({bad.string()});
  const std::string good = Copy("docx2python__tests__resources__basic.docx");
  host.AddTask(engine::tkWordCount);
  engine.Run();
  ASSERT_EQ(engine.Outcomes().size(), 2u);
  EXPECT_TRUE(engine.Outcomes()[0].failed);
  EXPECT_NE(engine.Outcomes()[0].error.find("plain text"), std::string::npos);
  EXPECT_FALSE(engine.Outcomes()[1].failed);
  EXPECT_EQ(ReadFile(bad), "not a document at all");
}

}  // namespace
}  // namespace plenwick::testing
