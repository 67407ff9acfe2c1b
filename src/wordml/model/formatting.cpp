#include "wordml/model/formatting.h"

#include <cstdlib>

#include "wordml/model/run_properties.h"

namespace plenwick::wordml {

void FormatLayer::InheritFrom(const FormatLayer& parent) {
  if (!halfPoints) halfPoints = parent.halfPoints;
  if (!fontName) fontName = parent.fontName;
  if (!bold) bold = parent.bold;
  if (!italic) italic = parent.italic;
  if (!underline) underline = parent.underline;
  if (!highlight) highlight = parent.highlight;
}

ThemeFonts ThemeFonts::Read(const pugi::xml_node& themeRoot) {
  ThemeFonts fonts;
  // Drawing elements are found by local name: the prefix is not fixed ("a" by custom).
  pugi::xml_node scheme;
  for (pugi::xml_node n = themeRoot.first_child(); n && !scheme;) {
    if (LocalName(n) == "fontScheme") scheme = n;
    else if (LocalName(n) == "themeElements") n = n.first_child();
    else n = n.next_sibling();
  }
  for (pugi::xml_node font : scheme.children()) {
    const bool major = LocalName(font) == "majorFont";
    if (!major && LocalName(font) != "minorFont") continue;
    for (pugi::xml_node f : font.children()) {
      const std::string face = f.attribute("typeface").as_string();
      const std::string_view kind = LocalName(f);
      if (kind == "latin") (major ? fonts.majorLatin : fonts.minorLatin) = face;
      else if (kind == "ea") (major ? fonts.majorEastAsia : fonts.minorEastAsia) = face;
      else if (kind == "cs") (major ? fonts.majorBidi : fonts.minorBidi) = face;
    }
  }
  return fonts;
}

std::string ThemeFonts::Lookup(std::string_view v) const {
  if (v == "majorAscii" || v == "majorHAnsi") return majorLatin;
  if (v == "minorAscii" || v == "minorHAnsi") return minorLatin;
  if (v == "majorEastAsia") return majorEastAsia;
  if (v == "minorEastAsia") return minorEastAsia;
  if (v == "majorBidi") return majorBidi;
  if (v == "minorBidi") return minorBidi;
  return {};
}

FormatLayer ReadLayer(const WmlNames& w, const pugi::xml_node& rPr, const ThemeFonts& theme) {
  FormatLayer layer;
  for (pugi::xml_node c = rPr.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (w.Is(c, "sz")) {
      const int v = std::atoi(w.Val(c));
      if (v > 0) layer.halfPoints = v;
    } else if (w.Is(c, "b")) {
      layer.bold = OnOffValue(w, c);
    } else if (w.Is(c, "i")) {
      layer.italic = OnOffValue(w, c);
    } else if (w.Is(c, "u")) {
      layer.underline = UnderlineFromValue(w.Val(c));
    } else if (w.Is(c, "highlight")) {
      layer.highlight = HighlightFromValue(w.Val(c));
    } else if (w.Is(c, "rFonts")) {
      // A theme attribute overrides the literal name of the same slot.
      if (pugi::xml_attribute t = w.Attr(c, "asciiTheme")) {
        std::string name = theme.Lookup(t.value());
        if (!name.empty()) {
          layer.fontName = std::move(name);
          continue;
        }
      }
      if (pugi::xml_attribute a = w.Attr(c, "ascii")) layer.fontName = a.value();
    }
  }
  return layer;
}

StyleSheet::StyleSheet(const pugi::xml_node& stylesRoot, ThemeFonts theme)
    : w_(stylesRoot), theme_(std::move(theme)) {
  for (pugi::xml_node s = stylesRoot.first_child(); s; s = s.next_sibling()) {
    if (w_.Is(s, "docDefaults")) {
      const pugi::xml_node rPr = w_.Child(w_.Child(s, "rPrDefault"), "rPr");
      defaults_ = ReadLayer(w_, rPr, theme_);
      continue;
    }
    if (!w_.Is(s, "style")) continue;
    const std::string id = w_.Attr(s, "styleId").as_string();
    styles_.emplace(id, s);
    const std::string_view type = w_.Attr(s, "type").as_string();
    const pugi::xml_attribute isDefault = w_.Attr(s, "default");
    if (isDefault && (std::string_view(isDefault.value()) == "1" ||
                      std::string_view(isDefault.value()) == "true" ||
                      std::string_view(isDefault.value()) == "on")) {
      if (type == "paragraph" && defaultParagraph_.empty()) defaultParagraph_ = id;
      if (type == "character" && defaultCharacter_.empty()) defaultCharacter_ = id;
    }
  }
}

const FormatLayer& StyleSheet::Chain(const std::string& styleId) const {
  static const FormatLayer kNone;
  if (styleId.empty()) return kNone;
  if (auto it = chains_.find(styleId); it != chains_.end()) return it->second;
  // Walk the basedOn chain child first; a loop or an absurd chain ends the walk.
  FormatLayer merged;
  std::string id = styleId;
  for (int hops = 0; hops < 64 && !id.empty(); ++hops) {
    const auto s = styles_.find(id);
    if (s == styles_.end()) break;
    merged.InheritFrom(ReadLayer(w_, w_.Child(s->second, "rPr"), theme_));
    id = w_.Val(w_.Child(s->second, "basedOn"));
    if (id == styleId) break;
  }
  return chains_.emplace(styleId, merged).first->second;
}

CharFormat StyleSheet::Resolve(const std::string& tableStyle, const std::string& paragraphStyle,
                               const std::string& characterStyle,
                               const FormatLayer& direct) const {
  const FormatLayer& table = Chain(tableStyle);
  // A paragraph without a style, or naming one that does not exist, has the default one.
  const bool known = !paragraphStyle.empty() && styles_.count(paragraphStyle) != 0;
  const FormatLayer& paragraph = Chain(known ? paragraphStyle : defaultParagraph_);
  const FormatLayer& character = Chain(characterStyle);

  // Non-toggle properties: the last level that sets one wins.
  FormatLayer merged = direct;
  merged.InheritFrom(character);
  merged.InheritFrom(paragraph);
  merged.InheritFrom(table);
  merged.InheritFrom(defaults_);

  CharFormat out;
  if (merged.halfPoints) out.halfPoints = *merged.halfPoints;
  if (merged.fontName) out.fontName = *merged.fontName;
  if (merged.underline) out.underline = *merged.underline;
  if (merged.highlight) out.highlight = *merged.highlight;

  // Toggle properties: direct formatting wins outright; true defaults win next; otherwise
  // the style levels that set the property combine by exclusive or.
  auto toggle = [&](std::optional<bool> FormatLayer::*p) -> bool {
    if (direct.*p) return *(direct.*p);
    if ((defaults_.*p).value_or(false)) return true;
    return ((table.*p).value_or(false) != (paragraph.*p).value_or(false)) !=
           (character.*p).value_or(false);
  };
  out.bold = toggle(&FormatLayer::bold);
  out.italic = toggle(&FormatLayer::italic);
  return out;
}

namespace {

pugi::xml_node ParagraphOf(const WmlNames& w, pugi::xml_node node) {
  while (node && !w.Is(node, "p")) node = node.parent();
  return node;
}

std::string CharacterStyleOf(const WmlNames& w, const pugi::xml_node& node, const StyleSheet& styles) {
  if (w.Is(node, "p")) return {};
  std::string id = w.Val(w.Child(w.Child(node, "rPr"), "rStyle"));
  return id.empty() ? styles.defaultCharacterStyle() : id;
}

std::string TableStyleOf(const WmlNames& w, const pugi::xml_node& paragraph) {
  for (pugi::xml_node t = paragraph; t; t = t.parent()) {
    if (w.Is(t, "tbl")) return w.Val(w.Child(w.Child(t, "tblPr"), "tblStyle"));
  }
  return {};
}

}  // namespace

StyleContext ContextOf(const WmlNames& w, const pugi::xml_node& node, const StyleSheet& styles) {
  StyleContext context;
  context.character = CharacterStyleOf(w, node, styles);
  const pugi::xml_node p = ParagraphOf(w, node);
  if (p) context.paragraph = w.Val(w.Child(w.Child(p, "pPr"), "pStyle"));
  context.table = TableStyleOf(w, p);
  return context;
}

StyleContext StyleContexts::Of(const WmlNames& w, const pugi::xml_node& node, const StyleSheet& styles) {
  StyleContext context;
  context.character = CharacterStyleOf(w, node, styles);
  const pugi::xml_node p = ParagraphOf(w, node);
  if (!p) return context;
  auto it = paragraphs_.find(p.internal_object());
  if (it == paragraphs_.end()) {
    Ids ids{TableStyleOf(w, p), w.Val(w.Child(w.Child(p, "pPr"), "pStyle"))};
    it = paragraphs_.emplace(p.internal_object(), std::move(ids)).first;
  }
  context.table = it->second.table;
  context.paragraph = it->second.paragraph;
  return context;
}

pugi::xml_node DirectProperties(const WmlNames& w, const pugi::xml_node& node) {
  if (w.Is(node, "p")) return w.Child(w.Child(node, "pPr"), "rPr");
  return w.Child(node, "rPr");
}

CharFormat EffectiveFormat(const WmlNames& w, const pugi::xml_node& node, const StyleSheet& styles) {
  const StyleContext c = ContextOf(w, node, styles);
  return styles.Resolve(c.table, c.paragraph, c.character,
                        ReadLayer(w, DirectProperties(w, node), styles.theme()));
}

CharFormat EffectiveFormat(const WmlNames& w, const pugi::xml_node& node, const StyleSheet& styles,
                           StyleContexts& contexts) {
  const StyleContext c = contexts.Of(w, node, styles);
  return styles.Resolve(c.table, c.paragraph, c.character,
                        ReadLayer(w, DirectProperties(w, node), styles.theme()));
}

}  // namespace plenwick::wordml
