#include "wordml/odt/odt_text.h"

#include <cstdint>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "util/utf8.h"
#include "wordml/package/zip_package.h"
#include "wordml/reader/read_error.h"
#include "wordml/xml/xml_part.h"
#include "wordml/xml/xml_tree.h"

namespace plenwick::wordml::odt {

using reader::NoteKind;

namespace {

constexpr const char* kFormat = "OpenDocument text";

[[noreturn]] void Damaged(const std::string& why) { reader::ThrowDamaged(kFormat, why); }

// A package or XML error as this format's damage: "The document is damaged: x." (or
// refused) and "The document has no part y" read as "... damaged: x." and "... damaged:
// the document has no part y.".
[[noreturn]] void DamagedBy(const PackageError& e) {
  std::string why = e.what();
  bool stripped = false;
  for (const std::string prefix : {"The document is damaged: ", "The document is refused: "}) {
    if (!stripped && why.compare(0, prefix.size(), prefix) == 0) {
      why.erase(0, prefix.size());
      stripped = true;
    }
  }
  if (!stripped && !why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
  while (!why.empty() && why.back() == '.') why.pop_back();
  Damaged(why);
}

// The prefixes the file binds the OpenDocument namespaces to (on its root element, where
// every writer declares them), each with its colon.
struct Names {
  std::string text = "text:", table = "table:", draw = "draw:", office = "office:";

  explicit Names(const pugi::xml_node& root) {
    for (const pugi::xml_attribute& a : root.attributes()) {
      const std::string_view name = a.name();
      if (name.substr(0, 6) != "xmlns:") continue;
      const std::string prefix = std::string(name.substr(6)) + ":";
      const std::string_view uri = a.value();
      if (uri == "urn:oasis:names:tc:opendocument:xmlns:text:1.0") text = prefix;
      else if (uri == "urn:oasis:names:tc:opendocument:xmlns:table:1.0") table = prefix;
      else if (uri == "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0") draw = prefix;
      else if (uri == "urn:oasis:names:tc:opendocument:xmlns:office:1.0") office = prefix;
    }
  }
};

bool Is(const pugi::xml_node& node, const std::string& prefix, std::string_view local) {
  const std::string_view name = node.name();
  return name.size() == prefix.size() + local.size() && name.compare(0, prefix.size(), prefix) == 0 &&
         name.substr(prefix.size()) == local;
}

bool InNamespace(const pugi::xml_node& node, const std::string& prefix) {
  return std::string_view(node.name()).compare(0, prefix.size(), prefix) == 0;
}

class Walker {
 public:
  Walker(const Names& names, reader::TextDocument& doc, size_t spaceBudget)
      : n_(names), doc_(doc), spaceBudget_(spaceBudget) {}

  void Body(const pugi::xml_node& officeText) { Blocks(officeText, doc_.main()); }

 private:
  // Children of a body, a cell, a section, a list item or a note.
  void Blocks(const pugi::xml_node& parent, std::u32string& out) {
    for (const pugi::xml_node& child : parent.children()) {
      if (child.type() != pugi::node_element) continue;
      if (Is(child, n_.text, "p") || Is(child, n_.text, "h")) {
        Paragraph(child, out);
      } else if (Is(child, n_.text, "number") || Is(child, n_.text, "tracked-changes") ||
                 Is(child, n_.table, "covered-table-cell") || Is(child, n_.office, "annotation") ||
                 Is(child, n_.office, "forms") || InNamespace(child, n_.draw) || IsDeclarations(child)) {
        // List labels, deleted text, the hidden cells of merged ones, comments, forms,
        // frames and shapes, and declarations hold no text of the story.
      } else {
        // Lists, tables and their rows and cells, sections, index bodies: their blocks.
        Blocks(child, out);
      }
    }
  }

  bool IsDeclarations(const pugi::xml_node& node) const {
    const std::string_view name = node.name();
    const bool decls = name.size() > 6 && name.substr(name.size() - 6) == "-decls";
    const bool source = name.size() > 7 && name.substr(name.size() - 7) == "-source";
    return decls || source || Is(node, n_.table, "table-columns") ||
           Is(node, n_.table, "table-column") || Is(node, n_.table, "table-header-columns");
  }

  void Paragraph(const pugi::xml_node& p, std::u32string& out) {
    afterSpace_ = true;  // white space at the start of a paragraph is not text
    Inline(p, out);
    out.push_back(U'\r');
  }

  // White space in text collapses to one space (text:s, text:tab and text:line-break are
  // the document's own spaces, tabs and breaks).
  void Text(std::string_view utf8, std::u32string& out) {
    for (const char32_t c : util::Utf8ToUtf32(utf8)) {
      if (c == U' ' || c == U'\t' || c == U'\r' || c == U'\n') {
        if (!afterSpace_) out.push_back(U' ');
        afterSpace_ = true;
        continue;
      }
      afterSpace_ = false;
      out.push_back(c == 0x00AD ? char32_t{0x1F} : c);  // a soft hyphen is an optional one
    }
  }

  void Inline(const pugi::xml_node& parent, std::u32string& out) {
    for (const pugi::xml_node& child : parent.children()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        Text(child.value(), out);
        continue;
      }
      if (child.type() != pugi::node_element) continue;
      if (Is(child, n_.text, "s")) {
        Spaces(child, out);
      } else if (Is(child, n_.text, "tab")) {
        out.push_back(U'\t');
        afterSpace_ = false;
      } else if (Is(child, n_.text, "line-break")) {
        out.push_back(U'\v');
        afterSpace_ = false;
      } else if (Is(child, n_.text, "note")) {
        Note(child);
      } else if (Is(child, n_.text, "ruby-text") || Is(child, n_.office, "annotation") ||
                 InNamespace(child, n_.draw)) {
        // Ruby text over its base, comments, frames and shapes (text boxes are stories
        // of their own).
      } else {
        // Spans, links, fields (their shown text), ruby bases, metadata: their content.
        Inline(child, out);
      }
    }
  }

  void Spaces(const pugi::xml_node& s, std::u32string& out) {
    const long long count = std::max(1LL, s.attribute((n_.text + "c").c_str()).as_llong(1));
    if (static_cast<unsigned long long>(count) > spaceBudget_) {
      Damaged("a run of spaces is longer than the file can hold");
    }
    spaceBudget_ -= static_cast<size_t>(count);
    out.append(static_cast<size_t>(count), U' ');
    afterSpace_ = false;
  }

  void Note(const pugi::xml_node& note) {
    if (inNote_) return;  // notes do not nest
    const std::string_view kind = note.attribute((n_.text + "note-class").c_str()).value();
    std::u32string text;
    inNote_ = true;
    const bool afterSpace = afterSpace_;
    for (const pugi::xml_node& child : note.children()) {
      if (Is(child, n_.text, "note-body")) Blocks(child, text);  // not its citation (the mark)
    }
    afterSpace_ = afterSpace;
    inNote_ = false;
    if (!text.empty() && text.back() == U'\r') text.pop_back();  // as a .doc note ends
    doc_.notes(kind == "endnote" ? NoteKind::Endnote : NoteKind::Footnote).push_back(std::move(text));
  }

  const Names& n_;
  reader::TextDocument& doc_;
  size_t spaceBudget_;
  bool afterSpace_ = true;
  bool inNote_ = false;
};

bool IsEncrypted(ZipPackage& package) {
  if (!package.Has("META-INF/manifest.xml")) return false;
  pugi::xml_document manifest;
  ParseXmlPart(manifest, package.Read("META-INF/manifest.xml"), "META-INF/manifest.xml");
  for (const pugi::xml_node& entry : manifest.document_element().children()) {
    const std::string_view path = entry.attribute("manifest:full-path").value();
    if (path != "content.xml") continue;
    for (const pugi::xml_node& child : entry.children()) {
      if (std::string_view(child.name()).find("encryption-data") != std::string_view::npos) return true;
    }
  }
  return false;
}

}  // namespace

void ReadOdtText(std::string_view bytes, reader::TextDocument& into) {
  try {
    ZipPackage package{std::string(bytes)};
    if (package.Has("mimetype")) {
      const std::string mime = package.Read("mimetype");
      if (mime != "application/vnd.oasis.opendocument.text") {
        throw reader::ReadError(reader::ReadError::Kind::Unsupported,
                                "A package of type " + mime.substr(0, 80) +
                                    " cannot be read by the built-in OpenDocument text reader.");
      }
    }
    if (IsEncrypted(package)) {
      throw reader::ReadError(
          reader::ReadError::Kind::Unsupported,
          "An encrypted OpenDocument text document cannot be read by the built-in reader.");
    }
    if (!package.Has("content.xml")) Damaged("it has no content.xml");
    const std::string content = package.Read("content.xml");
    pugi::xml_document xml;
    ParseXmlPart(xml, content, "content.xml", true);
    const pugi::xml_node root = xml.document_element();
    const Names names(root);
    const pugi::xml_node body = root.child((names.office + "body").c_str());
    const pugi::xml_node text = body.child((names.office + "text").c_str());
    if (!text) Damaged("its content.xml holds no text body");
    // text:s may stand for many spaces; all of them together no more than the file's size
    // again, and at least a million.
    Walker(names, into, std::max<size_t>(content.size(), size_t{1} << 20)).Body(text);
  } catch (const PackageError& e) {
    DamagedBy(e);
  }
}

}  // namespace plenwick::wordml::odt
