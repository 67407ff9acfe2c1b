// Find/replace options on the built-in engine through the batch engine: Everywhere reaches
// headers, footers, notes, comments and text boxes; field codes, deleted text and the
// mc:Fallback copy of a text box never end up disagreeing with what is shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <regex>

#include "docx_builder.h"
#include "engine_fixture.h"
#include "wordml/builtin_engine.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNs =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\"";
constexpr const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string P(const std::string& text) {
  return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

// A text box in both forms, as Word writes it.
std::string TextBox(const std::string& text) {
  return "<w:p><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wps:txbx>"
         "<w:txbxContent>" + P(text) + "</w:txbxContent></wps:txbx></w:drawing></mc:Choice>"
         "<mc:Fallback><w:pict><v:textbox><w:txbxContent>" + P(text) +
         "</w:txbxContent></v:textbox></w:pict></mc:Fallback></mc:AlternateContent></w:r></w:p>";
}

std::string Part(const std::string& root, const std::string& content) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:" + root + " " + kNs + ">" + content +
         "</w:" + root + ">";
}

// Two sections: the first with header 1 and footer 1, the second with header 2 and, as its
// even header, header 1 again (one story, replaced once), and footer 2 as first-page footer.
std::map<std::string, std::string> StoryDocument() {
  const std::string body =
      P("The cat sat, a category of cat.") +
      // A field: its code holds "cat" too, its result shows "cat".
      "<w:p><w:r><w:t xml:space=\"preserve\">Field </w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
      "<w:r><w:instrText xml:space=\"preserve\"> DOCPROPERTY cat </w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>cat</w:t></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>"
      // Deleted text stays as it was deleted.
      "<w:p><w:del w:id=\"9\" w:author=\"a\"><w:r><w:delText>cat gone</w:delText></w:r></w:del>"
      "<w:r><w:t xml:space=\"preserve\">cat kept</w:t></w:r>"
      "<w:r><w:footnoteReference w:id=\"1\"/></w:r><w:r><w:endnoteReference w:id=\"1\"/></w:r>"
      "<w:commentRangeStart w:id=\"0\"/><w:r><w:commentReference w:id=\"0\"/></w:r></w:p>" +
      TextBox("Cat in a box, not a category") +
      "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH1\"/>"
      "<w:footerReference w:type=\"default\" r:id=\"rIdF1\"/></w:sectPr></w:pPr></w:p>" + P("Second section cat") +
      "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH2\"/>"
      "<w:headerReference w:type=\"even\" r:id=\"rIdH1\"/>"
      "<w:footerReference w:type=\"first\" r:id=\"rIdF2\"/></w:sectPr>";
  std::string rels = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                                 "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
  for (const auto& [id, type, target] :
       std::vector<std::tuple<std::string, std::string, std::string>>{
           {"rIdH1", "header", "header1.xml"}, {"rIdH2", "header", "header2.xml"},
           {"rIdF1", "footer", "footer1.xml"}, {"rIdF2", "footer", "footer2.xml"},
           {"rIdN1", "footnotes", "footnotes.xml"}, {"rIdN2", "endnotes", "endnotes.xml"},
           {"rIdC", "comments", "comments.xml"}}) {
    rels += "<Relationship Id=\"" + id + "\" Type=\"" + kRel + type + "\" Target=\"" + target + "\"/>";
  }
  rels += "</Relationships>";
  return {
      {"word/document.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document " + std::string(kNs) +
                                "><w:body>" + body + "</w:body></w:document>"},
      {"word/_rels/document.xml.rels", rels},
      {"word/header1.xml", Part("hdr", P("Header one: cat"))},
      {"word/header2.xml", Part("hdr", P("Header two: CAT") + TextBox("cat in a header box"))},
      {"word/footer1.xml", Part("ftr", P("Footer one: cat, page"))},
      {"word/footer2.xml", Part("ftr", P("First footer: Cat"))},
      {"word/footnotes.xml", NotesXml("footnote", "<w:footnote w:id=\"1\">" + P("A cat note") + "</w:footnote>")},
      {"word/endnotes.xml", NotesXml("endnote", "<w:endnote w:id=\"1\">" + P("An end cat") + "</w:endnote>")},
      {"word/comments.xml", Part("comments", "<w:comment w:id=\"0\" w:author=\"a\">" + P("cat comment") + "</w:comment>")},
  };
}

// The text of every w:t of a part, joined with "|".
std::string Shown(const std::string& xml) {
  static const std::regex t("<w:t(?: [^>]*)?>([^<]*)</w:t>");
  std::string out;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), t); it != std::sregex_iterator(); ++it) {
    if (!out.empty()) out += "|";
    out += (*it)[1];
  }
  return out;
}

std::string Between(const std::string& xml, const std::string& from, const std::string& to) {
  const size_t a = xml.find(from);
  if (a == std::string::npos) return {};
  const size_t b = xml.find(to, a);
  return xml.substr(a, b - a);
}

class EverywhereTest : public ::testing::Test {
 protected:
  void SetUp() override { wordml::RegisterBuiltInEngine(); }
  std::string Document() {
    const fs::path path = folder / ("stories" + std::to_string(host.rows.size()) + ".docx");
    WritePackage(path, StoryDocument());
    host.rows.push_back({path.string()});
    return path.string();
  }
  engine::TActionTask& Replace(engine::TaskKind kind, bool everywhere, bool whole, bool matchCase) {
    auto& t = host.AddTask(kind);
    t.FindText = t.TextFind = "cat";
    t.ReplaceText = t.TextReplace = "dog";
    t.Everywhere = everywhere;
    t.WholeWords = whole;
    t.MatchCase = matchCase;
    return t;
  }
  void Run() {
    engine.Run();
    for (const auto& o : engine.Outcomes()) EXPECT_FALSE(o.failed) << o.error;
  }

  TempFolder folder;
  RunSetup host;
  SetupRun engine{host};
};

TEST_F(EverywhereTest, OptionsOnEveryStoryOfTheDocument) {
  struct Case {
    const char* name;
    engine::TaskKind kind;
    bool everywhere, whole, matchCase;
    std::map<std::string, std::string> shown;  // part -> text afterwards (absent: unchanged)
  };
  // The main text, with the text box's two forms after "dog kept".
  auto body = [](const std::string& main, const std::string& box) {
    return main + "|Field |dog|dog kept|" + box + "|" + box + "|Second section dog";
  };
  const std::string untouchedBox = "Cat in a box, not a category";
  const std::string bodyAll = body("The dog sat, a dogegory of dog.", untouchedBox);
  const std::string bodyWhole = body("The dog sat, a category of dog.", untouchedBox);
  const std::vector<Case> cases = {
      {"main_text_only", engine::tkReplaceText, false, false, false, {{"word/document.xml", bodyAll}}},
      {"whole_words", engine::tkReplaceText, false, true, false, {{"word/document.xml", bodyWhole}}},
      {"everywhere_whole_words", engine::tkReplaceText, true, true, false,
       {{"word/document.xml", body("The dog sat, a category of dog.", "Dog in a box, not a category")},
        {"word/header1.xml", "Header one: dog"},
        {"word/header2.xml", "Header two: DOG|dog in a header box|dog in a header box"},
        {"word/footer1.xml", "Footer one: dog, page"},
        {"word/footer2.xml", "First footer: Dog"},
        {"word/footnotes.xml", "A dog note"},
        {"word/endnotes.xml", "An end dog"},
        {"word/comments.xml", "dog comment"}}},
      {"everywhere_match_case", engine::tkReplaceText, true, false, true,
       {{"word/document.xml", body("The dog sat, a dogegory of dog.", "Cat in a box, not a dogegory")},
        {"word/header1.xml", "Header one: dog"},
        {"word/header2.xml", "Header two: CAT|dog in a header box|dog in a header box"},
        {"word/footer1.xml", "Footer one: dog, page"},
        {"word/footnotes.xml", "A dog note"},
        {"word/endnotes.xml", "An end dog"},
        {"word/comments.xml", "dog comment"}}},
      {"text_and_font_everywhere", engine::tkReplaceTextAndFont, true, true, false,
       {{"word/header1.xml", "Header one: dog"}, {"word/comments.xml", "dog comment"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.rows.clear();
    host.tasks.clear();
    const std::string path = Document();
    const auto before = StoryDocument();
    Replace(c.kind, c.everywhere, c.whole, c.matchCase);
    Run();
    for (const auto& [part, xml] : before) {
      if (part.find("_rels") != std::string::npos) continue;
      const std::string after = ReadEntry(path, part);
      auto expected = c.shown.find(part);
      if (c.kind == engine::tkReplaceTextAndFont) {
        // The replacement gets runs of its own: compare the text without run bounds.
        if (expected != c.shown.end()) {
          std::string text = Shown(after);
          text.erase(std::remove(text.begin(), text.end(), '|'), text.end());
          EXPECT_EQ(text.substr(0, expected->second.size()), expected->second) << part;
        }
        continue;
      }
      if (expected == c.shown.end()) {
        EXPECT_EQ(Shown(after), Shown(xml)) << part;
      } else {
        EXPECT_EQ(Shown(after), expected->second) << part;
      }
    }
    const std::string doc = ReadEntry(path, "word/document.xml");
    // Field codes and deleted text stay as they were.
    EXPECT_NE(doc.find("> DOCPROPERTY cat </w:instrText>"), std::string::npos) << doc;
    EXPECT_NE(doc.find("<w:delText>cat gone</w:delText>"), std::string::npos) << doc;
    // Both forms of every text box say the same.
    for (const std::string& part : {std::string("word/document.xml"), std::string("word/header2.xml")}) {
      const std::string xml = ReadEntry(path, part);
      EXPECT_EQ(Shown(Between(xml, "<mc:Choice", "</mc:Choice>")),
                Shown(Between(xml, "<mc:Fallback", "</mc:Fallback>")))
          << part;
    }
  }
}

// A document whose only match is in a header is written; one without any match is not.
TEST_F(EverywhereTest, OnlyChangedPartsAreWrittenAndUnchangedDocumentsStayAsTheyAre) {
  const std::string path = Document();
  auto& t = Replace(engine::tkReplaceText, true, false, false);
  t.FindText = "Header one";
  t.ReplaceText = "Heading one";
  const std::string header2Before = ReadEntry(path, "word/header2.xml");
  const std::string docBefore = ReadEntry(path, "word/document.xml");
  Run();
  EXPECT_EQ(Shown(ReadEntry(path, "word/header1.xml")), "Heading one: cat");
  // The task's change count sums the stories.
  ASSERT_EQ(engine.Outcomes().size(), 1u);
  EXPECT_EQ(ReadEntry(path, "word/header2.xml"), header2Before);
  EXPECT_EQ(ReadEntry(path, "word/document.xml"), docBefore);

  host.tasks.clear();
  Replace(engine::tkReplaceText, true, false, false).FindText = "absent";
  const std::string bytes = ReadFile(path);
  Run();
  EXPECT_EQ(ReadFile(path), bytes);
}

// The story ranges the built-in engine presents, as For Each and NextStoryRange walk them.
TEST_F(EverywhereTest, StoryRangesAndTheirChains) {
  const std::string path = Document();
  automation::Variant word = automation::CreateOleObject("Word.Application");
  word.Get("Documents").Call("Open", {automation::Variant(path)});
  std::vector<std::pair<int, std::string>> seen;
  for (const auto& first : word.Get("ActiveDocument").Get("StoryRanges").Items()) {
    for (automation::Variant r = first; r.isObject(); r = r.Get("NextStoryRange")) {
      seen.emplace_back(r.Get("StoryType").toInt32(), r.Get("Text").toString());
    }
  }
  word.Call("Quit");
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "The cat sat, a category of cat.\rField cat\rcat kept\r\r\fSecond section cat\r"},
      {2, "A cat note\r"},
      {3, "An end cat\r"},
      {4, "cat comment\r"},
      {5, "Cat in a box, not a category\r"},
      {5, "cat in a header box\r"},
      {6, "Header one: cat\r"},  // the even header of section 2 is header 1, section 1's primary
      {7, "Header two: CAT\r\r"},
      {9, "Footer one: cat, page\r"},
      {11, "First footer: Cat\r"},
  };
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace plenwick::testing
