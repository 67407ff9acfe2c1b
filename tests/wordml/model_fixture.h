#pragma once
// Parsed inline parts for tests of the document model, without any package.

#include <string>

#include "docx_builder.h"
#include "wordml/model/formatting.h"
#include "wordml/model/story.h"
#include "wordml/model/wml_names.h"
#include "wordml/xml/xml_part.h"
#include "wordml/xml/xml_tree.h"

namespace plenwick::testing {

struct ParsedDocument {
  explicit ParsedDocument(const std::string& body, const std::string& styles = "") {
    wordml::ParseXmlPart(doc, DocumentXml(body), "word/document.xml");
    w = wordml::WmlNames(doc.document_element());
    this->body = w.Child(doc.document_element(), "body");
    wordml::ParseXmlPart(stylesDoc, StylesXml(styles), "word/styles.xml");
    sheet = wordml::StyleSheet(stylesDoc.document_element(), theme);
  }

  // The story text with marks made visible: '|' paragraph mark, '>' tab, '/' line break.
  std::string Text() const {
    std::string out;
    for (char c : wordml::Utf32To8(wordml::ReadStory(w, body).text)) {
      out += c == '\r' ? '|' : c == '\t' ? '>' : c == '\v' ? '/' : c;
    }
    return out;
  }

  // The body as written back (without the final section properties).
  std::string Xml() const {
    std::string out = wordml::WriteXmlPart(doc);
    const size_t b = out.find("<w:body>") + 8;
    const size_t e = out.find("<w:sectPr");
    return out.substr(b, e - b);
  }

  pugi::xml_document doc, stylesDoc;
  wordml::WmlNames w;
  pugi::xml_node body;
  wordml::ThemeFonts theme{"Calibri Light", "Calibri", "", "", "", ""};
  wordml::StyleSheet sheet;
};

}  // namespace plenwick::testing
