#include "wordml/model/run_properties.h"

#include <cstring>
#include <string>

namespace plenwick::wordml {

namespace {

// EG_RPrBase in schema order, after the revision marks a paragraph mark's rPr may start with.
constexpr const char* kRprOrder[] = {
    "ins",       "del",       "moveFrom", "moveTo",  "rStyle",  "rFonts",    "b",
    "bCs",       "i",         "iCs",      "caps",    "smallCaps", "strike",  "dstrike",
    "outline",   "shadow",    "emboss",   "imprint", "noProof", "snapToGrid", "vanish",
    "webHidden", "color",     "spacing",  "w",       "kern",    "position",  "sz",
    "szCs",      "highlight", "u",        "effect",  "bdr",     "shd",       "fitText",
    "vertAlign", "rtl",       "cs",       "em",      "lang",    "eastAsianLayout",
    "specVanish", "oMath",    "rPrChange"};
constexpr int kRprCount = static_cast<int>(sizeof kRprOrder / sizeof kRprOrder[0]);

int RprRank(std::string_view local) {
  for (int i = 0; i < kRprCount; ++i) {
    if (local == kRprOrder[i]) return i;
  }
  return kRprCount;  // unknown (extension) elements stay last
}

struct UnderlinePair {
  int constant;
  const char* value;
};
constexpr UnderlinePair kUnderlines[] = {
    {0, "none"},         {1, "single"},        {2, "words"},          {3, "double"},
    {4, "dotted"},       {6, "thick"},         {7, "dash"},           {9, "dotDash"},
    {10, "dotDotDash"},  {11, "wave"},         {20, "dottedHeavy"},   {23, "dashedHeavy"},
    {25, "dashDotHeavy"}, {26, "dashDotDotHeavy"}, {27, "wavyHeavy"}, {39, "dashLong"},
    {43, "wavyDouble"},  {55, "dashLongHeavy"}};

constexpr const char* kHighlights[] = {
    "none",   "black", "blue",     "cyan",     "green",     "magenta",  "red",
    "yellow", "white", "darkBlue", "darkCyan", "darkGreen", "darkMagenta", "darkRed",
    "darkYellow", "darkGray", "lightGray"};

}  // namespace

bool OnOffValue(const WmlNames& w, const pugi::xml_node& element) {
  const pugi::xml_attribute val = w.Attr(element, "val");
  if (!val) return true;
  const std::string_view v = val.value();
  return !(v == "0" || v == "false" || v == "off");
}

pugi::xml_node EnsureRunProperties(const WmlNames& w, pugi::xml_node run) {
  if (pugi::xml_node rPr = w.Child(run, "rPr")) return rPr;
  return run.prepend_child(w.Name("rPr").c_str());
}

pugi::xml_node EnsureMarkProperties(const WmlNames& w, pugi::xml_node paragraph) {
  pugi::xml_node pPr = w.Child(paragraph, "pPr");
  if (!pPr) pPr = paragraph.prepend_child(w.Name("pPr").c_str());
  if (pugi::xml_node rPr = w.Child(pPr, "rPr")) return rPr;
  // In w:pPr only w:sectPr and w:pPrChange come after w:rPr.
  for (pugi::xml_node c = pPr.first_child(); c; c = c.next_sibling()) {
    if (w.Is(c, "sectPr") || w.Is(c, "pPrChange")) {
      return pPr.insert_child_before(w.Name("rPr").c_str(), c);
    }
  }
  return pPr.append_child(w.Name("rPr").c_str());
}

pugi::xml_node EnsureRprChild(const WmlNames& w, pugi::xml_node rPr, std::string_view local) {
  if (pugi::xml_node existing = w.Child(rPr, local)) return existing;
  const int rank = RprRank(local);
  const std::string name = w.Name(local);
  for (pugi::xml_node c = rPr.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && RprRank(LocalName(c)) > rank) {
      return rPr.insert_child_before(name.c_str(), c);
    }
  }
  return rPr.append_child(name.c_str());
}

void RemoveRprChild(const WmlNames& w, pugi::xml_node rPr, std::string_view local) {
  while (pugi::xml_node c = w.Child(rPr, local)) rPr.remove_child(c);
}

int UnderlineFromValue(std::string_view value) {
  for (const auto& u : kUnderlines) {
    if (value == u.value) return u.constant;
  }
  return value.empty() ? 1 : 0;
}

const char* UnderlineValue(int wdUnderline) {
  for (const auto& u : kUnderlines) {
    if (u.constant == wdUnderline) return u.value;
  }
  return nullptr;
}

int HighlightFromValue(std::string_view value) {
  for (int i = 0; i < static_cast<int>(sizeof kHighlights / sizeof kHighlights[0]); ++i) {
    if (value == kHighlights[i]) return i == 0 ? 0 : i;
  }
  return 0;
}

}  // namespace plenwick::wordml
