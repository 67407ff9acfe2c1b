#pragma once
// The text of a story as Word sees it, with each character tied to the element that holds
// it. Deleted text, field codes and the fallback copy of alternate content are not part of
// it; field results are. Text boxes are separate stories.

#include <string>
#include <vector>

#include "wordml/model/wml_names.h"
#include "wordml/xml/xml_tree.h"

namespace plenwick::wordml {

// Characters Word uses for the marks of a story.
constexpr char32_t kParagraphMark = U'\r';
constexpr char32_t kLineBreak = U'\v';
constexpr char32_t kPageBreak = U'\f';  // also a section break
constexpr char32_t kColumnBreak = 0x0E;
constexpr char32_t kNonBreakingHyphen = 0x1E;
constexpr char32_t kOptionalHyphen = 0x1F;

enum class AtomKind : unsigned char {
  Text,           // a w:t: any number of characters
  Char,           // a one-character element of a run (w:tab, w:br, w:sym, ...)
  ParagraphMark,  // the end of a w:p; node is the paragraph
};

struct Atom {
  pugi::xml_node node;
  AtomKind kind;
  // A mark that cannot be removed: the last paragraph of a cell or of the story, or
  // a paragraph that ends a section.
  bool fixed = false;
  size_t start = 0;
  size_t length = 0;
};

struct Story {
  std::u32string text;
  std::vector<Atom> atoms;
  // Text boxes met on the way (w:txbxContent, only their primary copy).
  std::vector<pugi::xml_node> textBoxes;
};

// Reads the story rooted at `root` (w:body, a w:footnote, a w:txbxContent, ...).
Story ReadStory(const WmlNames& w, const pugi::xml_node& root);

// Every run of the story (the same runs ReadStory reads), in document order.
std::vector<pugi::xml_node> StoryRuns(const WmlNames& w, const pugi::xml_node& root);
// Every paragraph of the story, in document order.
std::vector<pugi::xml_node> StoryParagraphs(const WmlNames& w, const pugi::xml_node& root);

// The UTF-32 text of a w:t and back, as util/utf8.h decodes and encodes it.
std::u32string Utf8To32(std::string_view utf8);
std::string Utf32To8(std::u32string_view text);

}  // namespace plenwick::wordml
