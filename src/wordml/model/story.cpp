#include "wordml/model/story.h"

#include <cstdlib>

#include "util/utf8.h"
#include "wordml/model/tree_walk.h"

namespace plenwick::wordml {

namespace {

// What a walk over a story does with an element.
enum class Role { Descend, Skip, TextBox, Paragraph, Run };

Role RoleOf(const WmlNames& w, const pugi::xml_node& n) {
  if (n.type() != pugi::node_element) return Role::Skip;
  const std::string_view local = LocalName(n);
  if (local == "Fallback") return Role::Skip;  // the same content again, in an older form
  if (!w.Is(n, local)) {
    // Elements of other vocabularies: drawings and VML may hold text boxes.
    return Role::Descend;
  }
  if (local == "p") return Role::Paragraph;
  if (local == "r") return Role::Run;
  if (local == "txbxContent") return Role::TextBox;
  if (local == "del" || local == "moveFrom" || local == "pPr" || local == "rPr" ||
      local == "sectPr" || local == "tblPr" || local == "tblGrid" || local == "trPr" ||
      local == "tcPr" || local == "sdtPr" || local == "sdtEndPr" || local == "tblPrEx" ||
      local == "customXmlPr" || local == "smartTagPr" || local == "bookmarkStart" ||
      local == "bookmarkEnd" || local == "proofErr") {
    return Role::Skip;
  }
  return Role::Descend;
}

bool FixedMark(const WmlNames& w, const pugi::xml_node& p) {
  if (w.Child(w.Child(p, "pPr"), "sectPr")) return true;
  pugi::xml_node next = p.next_sibling();
  while (next && next.type() != pugi::node_element) next = next.next_sibling();
  return !(next && w.Is(next, "p"));
}

char32_t SymbolChar(const WmlNames& w, const pugi::xml_node& sym) {
  const char* hex = w.Attr(sym, "char").as_string("");
  char* end = nullptr;
  const unsigned long v = std::strtoul(hex, &end, 16);
  if (end == hex || v == 0 || v > 0x10FFFF) return 0xFFFD;
  // Symbol fonts are addressed through the private range F000-F0FF.
  return static_cast<char32_t>(v);
}

// The character of a one-character run element, or 0 when the element holds no text.
char32_t RunElementChar(const WmlNames& w, const pugi::xml_node& c) {
  const std::string_view local = LocalName(c);
  if (!w.Is(c, local)) return 0;
  if (local == "tab" || local == "ptab") return U'\t';
  if (local == "br") {
    const std::string_view type = w.Attr(c, "type").as_string("");
    if (type == "page") return kPageBreak;
    if (type == "column") return kColumnBreak;
    return kLineBreak;
  }
  if (local == "cr") return kLineBreak;
  if (local == "noBreakHyphen") return kNonBreakingHyphen;
  if (local == "softHyphen") return kOptionalHyphen;
  if (local == "sym") return SymbolChar(w, c);
  return 0;
}

}  // namespace

std::u32string Utf8To32(std::string_view utf8) { return util::Utf8ToUtf32(utf8); }

std::string Utf32To8(std::u32string_view text) { return util::Utf32ToUtf8(text); }

Story ReadStory(const WmlNames& w, const pugi::xml_node& root) {
  Story story;
  auto add = [&](pugi::xml_node node, AtomKind kind, size_t length, bool fixed = false) {
    story.atoms.push_back({node, kind, fixed, story.text.size() - length, length});
  };
  WalkTree(
      root,
      [&](const pugi::xml_node& n) {
        switch (RoleOf(w, n)) {
          case Role::Skip: return false;
          case Role::TextBox: story.textBoxes.push_back(n); return false;
          case Role::Run:
            for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
              if (c.type() != pugi::node_element) continue;
              if (w.Is(c, "t")) {
                const std::u32string t = Utf8To32(c.text().get());
                if (t.empty()) continue;
                story.text += t;
                add(c, AtomKind::Text, t.size());
              } else if (const char32_t ch = RunElementChar(w, c)) {
                story.text.push_back(ch);
                add(c, AtomKind::Char, 1);
              }
            }
            return true;  // drawings inside the run may hold text boxes
          case Role::Paragraph:
          case Role::Descend: return true;
        }
        return true;
      },
      [&](const pugi::xml_node& n) {
        if (!w.Is(n, "p")) return;
        const bool fixed = FixedMark(w, n);
        const bool section = static_cast<bool>(w.Child(w.Child(n, "pPr"), "sectPr"));
        story.text.push_back(section ? kPageBreak : kParagraphMark);
        add(n, AtomKind::ParagraphMark, 1, fixed);
      });
  return story;
}

namespace {

// The elements of one role in a story, in document order, outside text boxes and what
// the story skips.
std::vector<pugi::xml_node> StoryElements(const WmlNames& w, const pugi::xml_node& root,
                                          Role wanted) {
  std::vector<pugi::xml_node> found;
  WalkTree(
      root,
      [&](const pugi::xml_node& n) {
        const Role role = RoleOf(w, n);
        if (role == Role::Skip || role == Role::TextBox) return false;
        if (role == wanted) found.push_back(n);
        return true;
      },
      [](const pugi::xml_node&) {});
  return found;
}

}  // namespace

std::vector<pugi::xml_node> StoryRuns(const WmlNames& w, const pugi::xml_node& root) {
  return StoryElements(w, root, Role::Run);
}

std::vector<pugi::xml_node> StoryParagraphs(const WmlNames& w, const pugi::xml_node& root) {
  return StoryElements(w, root, Role::Paragraph);
}

}  // namespace plenwick::wordml
