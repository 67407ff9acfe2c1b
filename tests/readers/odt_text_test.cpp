// The OpenDocument text reader's text: paragraphs, lists, tables, notes, fields, tracked
// changes and white space, and the refusal of damaged or encrypted files.

#include <gtest/gtest.h>

#include <string>

#include "docx_builder.h"
#include "util/utf8.h"
#include "wordml/odt/odt_text.h"
#include "wordml/reader/read_error.h"

namespace plenwick::testing {
namespace {

using wordml::reader::NoteKind;
using wordml::reader::ReadError;
using wordml::reader::TextDocument;

std::string ContentXml(const std::string& body) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
         R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
         R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
         R"( xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0")"
         R"( xmlns:dc="http://purl.org/dc/elements/1.1/">)"
         R"(<office:body><office:text>)" + body + "</office:text></office:body></office:document-content>";
}

class OdtText : public ::testing::Test {
 protected:
  TextDocument Read(std::map<std::string, std::string> parts) {
    if (!parts.count("mimetype")) parts["mimetype"] = "application/vnd.oasis.opendocument.text";
    WritePackage(folder / "a.odt", parts);
    TextDocument doc;
    wordml::odt::ReadOdtText(ReadFile(folder / "a.odt"), doc);
    return doc;
  }
  std::string Main(const std::string& body) {
    return util::Utf32ToUtf8(Read({{"content.xml", ContentXml(body)}}).MainText());
  }
  std::string Refusal(std::map<std::string, std::string> parts) {
    try {
      Read(std::move(parts));
    } catch (const ReadError& e) {
      return e.what();
    }
    return "accepted";
  }
  TempFolder folder;
};

TEST_F(OdtText, StoryTextIsWhatWordShows) {
  const struct {
    const char* what;
    const char* body;
    const char* main;
  } cases[] = {
      {"paragraphs and headings", "<text:h>Title</text:h><text:p>Body</text:p>", "Title\rBody\r"},
      {"white space collapses and leads nothing",
       "<text:p>  a \n\t b <text:span>c</text:span> <text:span>d</text:span></text:p>", "a b c d\r"},
      {"the document's own spaces, tabs and breaks",
       "<text:p>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>d</text:p>", "a   b\tc\vd\r"},
      {"lists without their labels",
       "<text:list><text:list-item><text:number>1.</text:number><text:p>one</text:p></text:list-item>"
       "<text:list-item><text:list><text:list-item><text:p>two</text:p></text:list-item></text:list>"
       "</text:list-item></text:list>",
       "one\rtwo\r"},
      {"tables, without the hidden cells of merged ones",
       "<table:table><table:table-column/><table:table-header-rows><table:table-row><table:table-cell>"
       "<text:p>h</text:p></table:table-cell></table:table-row></table:table-header-rows><table:table-row>"
       "<table:table-cell><text:p>a</text:p></table:table-cell><table:covered-table-cell><text:p>x</text:p>"
       "</table:covered-table-cell></table:table-row></table:table>",
       "h\ra\r"},
      {"fields show their text, sections and index bodies count",
       "<text:section><text:p>p <text:page-number>3</text:page-number> <text:a>link</text:a></text:p>"
       "</text:section><text:table-of-content><text:table-of-content-source><text:index-title-template>T"
       "</text:index-title-template></text:table-of-content-source><text:index-body><text:p>entry</text:p>"
       "</text:index-body></text:table-of-content>",
       "p 3 link\rentry\r"},
      {"tracked deletions are left out, insertions kept",
       "<text:tracked-changes><text:changed-region text:id=\"c1\"><text:deletion><text:p>gone</text:p>"
       "</text:deletion></text:changed-region></text:tracked-changes>"
       "<text:p>a<text:change text:change-id=\"c1\"/> <text:change-start text:change-id=\"c2\"/>new"
       "<text:change-end text:change-id=\"c2\"/></text:p>",
       "a new\r"},
      {"comments, frames and shapes are not the main story",
       "<text:p>a<office:annotation><dc:creator>x</dc:creator><text:p>comment</text:p></office:annotation>"
       "<draw:frame><draw:text-box><text:p>box</text:p></draw:text-box></draw:frame>b</text:p>",
       "ab\r"},
      {"ruby text over its base", "<text:p><text:ruby><text:ruby-base>漢</text:ruby-base>"
                                  "<text:ruby-text>かん</text:ruby-text></text:ruby></text:p>",
       "漢\r"},
      {"a soft hyphen is an optional one", "<text:p>op\xC2\xAD" "tional</text:p>", "op\x1Ftional\r"},
  };
  for (const auto& c : cases) EXPECT_EQ(Main(c.body), c.main) << c.what;
}

TEST_F(OdtText, NotesAreStoriesOfTheirOwnWithoutTheirCitations) {
  const TextDocument doc = Read({{"content.xml", ContentXml(
      "<text:p>a<text:note text:note-class=\"footnote\"><text:note-citation>1</text:note-citation>"
      "<text:note-body><text:p>foot</text:p></text:note-body></text:note> b<text:note "
      "text:note-class=\"endnote\"><text:note-citation>i</text:note-citation><text:note-body>"
      "<text:p>end</text:p><text:p>two</text:p></text:note-body></text:note></text:p>")}});
  EXPECT_EQ(util::Utf32ToUtf8(doc.MainText()), "a b\r");
  ASSERT_EQ(doc.Notes(NoteKind::Footnote).size(), 1u);
  EXPECT_EQ(util::Utf32ToUtf8(doc.Notes(NoteKind::Footnote)[0]), "foot");
  ASSERT_EQ(doc.Notes(NoteKind::Endnote).size(), 1u);
  EXPECT_EQ(util::Utf32ToUtf8(doc.Notes(NoteKind::Endnote)[0]), "end\rtwo");
}

TEST_F(OdtText, OtherPrefixesForTheSameNamespaces) {
  const std::string content =
      R"(<o:document-content xmlns:o="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
      R"( xmlns:t="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><o:body><o:text>)"
      R"(<t:p>x<t:s t:c="2"/>y</t:p></o:text></o:body></o:document-content>)";
  EXPECT_EQ(util::Utf32ToUtf8(Read({{"content.xml", content}}).MainText()), "x  y\r");
}

TEST_F(OdtText, DamagedFilesFailNamingTheFormat) {
  EXPECT_EQ(Refusal({{"styles.xml", "<x/>"}}),
            "The OpenDocument text document is damaged: it has no content.xml.");
  EXPECT_EQ(Refusal({{"content.xml", "<office:document-content><office:body>"}}).rfind(
                "The OpenDocument text document is damaged: part content.xml is not well-formed XML", 0),
            0u);
  EXPECT_EQ(Refusal({{"content.xml", ContentXml("<text:p><text:s text:c=\"4000000000\"/></text:p>")}}),
            "The OpenDocument text document is damaged: a run of spaces is longer than the file can hold.");
  TextDocument doc;
  try {
    wordml::odt::ReadOdtText("PK\x03\x04 not really", doc);
    ADD_FAILURE() << "accepted";
  } catch (const ReadError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("The OpenDocument text document is damaged: ", 0), 0u) << e.what();
  }
}

TEST_F(OdtText, EncryptedFilesAndOtherKindsAreLeftToAProviderThatReadsThem) {
  const std::string manifest =
      R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">)"
      R"(<manifest:file-entry manifest:full-path="content.xml"><manifest:encryption-data/>)"
      R"(</manifest:file-entry></manifest:manifest>)";
  for (const auto& parts : {std::map<std::string, std::string>{{"content.xml", "x"}, {"META-INF/manifest.xml", manifest}},
                            std::map<std::string, std::string>{
                                {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}}) {
    try {
      Read(parts);
      ADD_FAILURE() << "accepted";
    } catch (const ReadError& e) {
      EXPECT_EQ(e.kind(), ReadError::Kind::Unsupported) << e.what();
    }
  }
}

}  // namespace
}  // namespace plenwick::testing
