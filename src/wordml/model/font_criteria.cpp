#include "wordml/model/font_criteria.h"

#include <algorithm>
#include <cctype>

#include "wordml/model/run_properties.h"

namespace plenwick::wordml {

namespace {

bool SameFontName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

pugi::xml_node PropertiesOf(const WmlNames& w, pugi::xml_node node) {
  return w.Is(node, "p") ? EnsureMarkProperties(w, node) : EnsureRunProperties(w, node);
}

void SetVal(const WmlNames& w, pugi::xml_node element, const char* value) {
  pugi::xml_attribute val = w.Attr(element, "val");
  if (!val) val = element.append_attribute(w.Name("val").c_str());
  val.set_value(value);
}

// An on/off pair (w:b and w:bCs): on is written bare; off is written only when a style
// would otherwise turn it on.
void SetToggle(const WmlNames& w, pugi::xml_node rPr, const char* local, const char* localCs,
               bool on, bool styleGives) {
  for (const char* name : {local, localCs}) {
    if (on == styleGives) {
      RemoveRprChild(w, rPr, name);
      continue;
    }
    pugi::xml_node e = EnsureRprChild(w, rPr, name);
    if (on) e.remove_attribute(w.Name("val").c_str());
    else SetVal(w, e, "0");
  }
}

}  // namespace

bool FontCriteria::Matches(const CharFormat& f) const {
  if (halfPoints && f.halfPoints != *halfPoints) return false;
  if (name && !SameFontName(f.fontName, *name)) return false;
  if (bold && f.bold != *bold) return false;
  if (italic && f.italic != *italic) return false;
  if (underline && f.underline != *underline) return false;
  if (highlight && (f.highlight != 0) != *highlight) return false;
  return true;
}

void SetSize(const WmlNames& w, pugi::xml_node node, int halfPoints) {
  const pugi::xml_node rPr = PropertiesOf(w, node);
  const std::string value = std::to_string(halfPoints);
  SetVal(w, EnsureRprChild(w, rPr, "sz"), value.c_str());
  SetVal(w, EnsureRprChild(w, rPr, "szCs"), value.c_str());
}

void ApplyFormat(const WmlNames& w, pugi::xml_node node, const FontCriteria& format,
                 const StyleSheet& styles) {
  StyleContexts contexts;
  ApplyFormat(w, node, format, styles, contexts);
}

void ApplyFormat(const WmlNames& w, pugi::xml_node node, const FontCriteria& format,
                 const StyleSheet& styles, StyleContexts& contexts) {
  const StyleContext context = contexts.Of(w, node, styles);
  const CharFormat fromStyles = styles.Resolve(context.table, context.paragraph,
                                               context.character, FormatLayer{});
  const pugi::xml_node rPr = PropertiesOf(w, node);
  if (format.halfPoints) SetSize(w, node, *format.halfPoints);
  if (format.name) {
    pugi::xml_node fonts = EnsureRprChild(w, rPr, "rFonts");
    for (const char* slot : {"ascii", "hAnsi"}) {
      pugi::xml_attribute a = w.Attr(fonts, slot);
      if (!a) a = fonts.append_attribute(w.Name(slot).c_str());
      a.set_value(format.name->c_str());
    }
    // A theme font would override the name just written.
    fonts.remove_attribute(w.Name("asciiTheme").c_str());
    fonts.remove_attribute(w.Name("hAnsiTheme").c_str());
  }
  if (format.bold) SetToggle(w, rPr, "b", "bCs", *format.bold, fromStyles.bold);
  if (format.italic) SetToggle(w, rPr, "i", "iCs", *format.italic, fromStyles.italic);
  if (format.underline) {
    const int u = *format.underline;
    if (u == fromStyles.underline) {
      RemoveRprChild(w, rPr, "u");
    } else {
      const char* value = UnderlineValue(u);
      SetVal(w, EnsureRprChild(w, rPr, "u"), value ? value : "single");
    }
  }
  if (format.highlight) {
    if (*format.highlight) {
      // Keeps an existing colour; Word's default highlighter colour is yellow.
      if (EffectiveFormat(w, node, styles, contexts).highlight == 0) {
        SetVal(w, EnsureRprChild(w, rPr, "highlight"), "yellow");
      }
    } else if (fromStyles.highlight != 0) {
      SetVal(w, EnsureRprChild(w, rPr, "highlight"), "none");
    } else {
      RemoveRprChild(w, rPr, "highlight");
    }
  }
  // An emptied w:rPr (and a w:pPr left empty by it) says nothing; Word would not write it.
  if (!rPr.first_child()) {
    pugi::xml_node parent = rPr.parent();
    parent.remove_child(rPr);
    if (w.Is(parent, "pPr") && !parent.first_child()) parent.parent().remove_child(parent);
  }
}

}  // namespace plenwick::wordml
