#pragma once
// Effective character formatting as Word resolves it: document defaults, then the table
// style, the paragraph style and the character style (each along its basedOn chain), then
// direct formatting; bold and italic follow the toggle rule; theme fonts are looked up.

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "wordml/model/wml_names.h"
#include "wordml/xml/xml_tree.h"

namespace plenwick::wordml {

// The character properties the automation surface reads and writes.
struct CharFormat {
  int halfPoints = 20;  // Word's size when nothing sets one: 10 pt
  std::string fontName = "Times New Roman";
  bool bold = false;
  bool italic = false;
  int underline = 0;  // WdUnderline
  int highlight = 0;  // WdColorIndex, 0 = none
};

// What one level (a style, the defaults, direct formatting) says; unset stays empty.
struct FormatLayer {
  std::optional<int> halfPoints;
  std::optional<std::string> fontName;
  std::optional<bool> bold, italic;
  std::optional<int> underline, highlight;

  // Fills what this layer leaves unset from `parent`.
  void InheritFrom(const FormatLayer& parent);
};

// The theme's major and minor fonts (a:fontScheme of theme1.xml).
struct ThemeFonts {
  std::string majorLatin, minorLatin, majorEastAsia, minorEastAsia, majorBidi, minorBidi;
  static ThemeFonts Read(const pugi::xml_node& themeRoot);
  // The font for an rFonts theme value such as "minorHAnsi"; empty when unknown.
  std::string Lookup(std::string_view themeValue) const;
};

// Reads the layer an rPr element holds. Bold and italic are read from w:b / w:i.
FormatLayer ReadLayer(const WmlNames& w, const pugi::xml_node& rPr, const ThemeFonts& theme);

class StyleSheet {
 public:
  StyleSheet() = default;
  // `stylesRoot` is w:styles (may be empty when the package has no styles part).
  StyleSheet(const pugi::xml_node& stylesRoot, ThemeFonts theme);

  const WmlNames& names() const { return w_; }
  const ThemeFonts& theme() const { return theme_; }
  const std::string& defaultParagraphStyle() const { return defaultParagraph_; }
  const std::string& defaultCharacterStyle() const { return defaultCharacter_; }

  // Resolves a character's format. Empty style ids mean "none" (the paragraph style then
  // falls back to the default paragraph style).
  CharFormat Resolve(const std::string& tableStyle, const std::string& paragraphStyle,
                     const std::string& characterStyle, const FormatLayer& direct) const;

 private:
  const FormatLayer& Chain(const std::string& styleId) const;

  WmlNames w_;
  ThemeFonts theme_;
  FormatLayer defaults_;
  std::map<std::string, pugi::xml_node> styles_;
  std::string defaultParagraph_, defaultCharacter_;
  mutable std::map<std::string, FormatLayer> chains_;  // style id -> merged basedOn chain
};

// The styles a character of `run` (a w:r, or a w:p for its mark) sees: its table style,
// paragraph style and character style ids.
struct StyleContext {
  std::string table, paragraph, character;
};
StyleContext ContextOf(const WmlNames& w, const pugi::xml_node& runOrParagraph,
                       const StyleSheet& styles);

// The table and paragraph style of each paragraph, read once: finding a paragraph's
// properties may mean passing all its runs, which must not happen again for every run.
// A paragraph whose properties change, or that is removed, must be forgotten first.
class StyleContexts {
 public:
  StyleContext Of(const WmlNames& w, const pugi::xml_node& runOrParagraph, const StyleSheet& styles);
  void Forget(const pugi::xml_node& paragraph) { paragraphs_.erase(paragraph.internal_object()); }

 private:
  struct Ids {
    std::string table, paragraph;
  };
  std::unordered_map<const pugi::xml_node_struct*, Ids> paragraphs_;
};

// The direct formatting of a run (its rPr) or of a paragraph mark (pPr/rPr).
pugi::xml_node DirectProperties(const WmlNames& w, const pugi::xml_node& runOrParagraph);

CharFormat EffectiveFormat(const WmlNames& w, const pugi::xml_node& runOrParagraph,
                           const StyleSheet& styles);
CharFormat EffectiveFormat(const WmlNames& w, const pugi::xml_node& runOrParagraph,
                           const StyleSheet& styles, StyleContexts& contexts);

}  // namespace plenwick::wordml
