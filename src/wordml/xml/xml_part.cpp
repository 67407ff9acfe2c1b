#include "wordml/xml/xml_part.h"

#include <vector>

#include "wordml/xml/package_error.h"
#include "wordml/xml/well_formed.h"

namespace plenwick::wordml {

namespace {

// Walks the tree without recursion so that depth itself cannot exhaust the stack.
int Depth(const pugi::xml_node& root) {
  int deepest = 0;
  int depth = 0;
  pugi::xml_node node = root.first_child();
  while (node) {
    ++depth;
    if (depth > deepest) deepest = depth;
    if (depth > kMaxXmlDepth) return depth;
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    --depth;
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
      if (node == root) return deepest;
    }
    if (node) node = node.next_sibling();
  }
  return deepest;
}

}  // namespace

void ParseXmlPart(pugi::xml_document& doc, std::string_view content, const std::string& partName,
                  bool keepWhiteSpace) {
  // parse_doctype is off: a DOCTYPE is rejected as an error below rather than kept.
  // Comments and processing instructions are kept so that a save writes them back.
  const unsigned options = pugi::parse_default | pugi::parse_declaration |
                           (keepWhiteSpace ? pugi::parse_ws_pcdata : pugi::parse_ws_pcdata_single) |
                           pugi::parse_comments | pugi::parse_pi;
  const pugi::xml_parse_result result =
      doc.load_buffer(content.data(), content.size(), options | pugi::parse_doctype);
  if (!result) {
    throw PackageError("The document is damaged: part " + partName + " is not well-formed XML (" +
                       result.description() + " at offset " + std::to_string(result.offset) + ")");
  }
  for (pugi::xml_node child : doc.children()) {
    if (child.type() == pugi::node_doctype) {
      throw PackageError("The document is refused: part " + partName +
                         " declares a DTD, which documents never do");
    }
  }
  if (Depth(doc) > kMaxXmlDepth) {
    throw PackageError("The document is refused: part " + partName + " is nested too deeply");
  }
  if (const std::string fault = WellFormednessFault(content, doc); !fault.empty()) {
    throw PackageError("The document is damaged: part " + partName + " is not well-formed XML (" + fault + ")");
  }
  // A declaration that named another encoding no longer describes the UTF-8 written back.
  if (pugi::xml_node decl = doc.first_child(); decl.type() == pugi::node_declaration) {
    if (pugi::xml_attribute enc = decl.attribute("encoding")) enc.set_value("UTF-8");
  }
}

std::string WriteXmlPart(const pugi::xml_document& doc) {
  struct Writer : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
      out.append(static_cast<const char*>(data), size);
    }
  } writer;
  doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(writer.out);
}

}  // namespace plenwick::wordml
