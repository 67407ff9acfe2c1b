#pragma once
// Schema facts about run properties (w:rPr): on/off values, the order the schema demands
// for the children, and the mappings between Word's constants and the attribute values.

#include <string_view>

#include "wordml/model/wml_names.h"
#include "wordml/xml/xml_tree.h"

namespace plenwick::wordml {

// An on/off element: bare or "1"/"true"/"on" is on; "0"/"false"/"off" is off.
bool OnOffValue(const WmlNames& w, const pugi::xml_node& element);

// The run's w:rPr, created as its first child when missing.
pugi::xml_node EnsureRunProperties(const WmlNames& w, pugi::xml_node run);
// The paragraph mark's properties (w:pPr/w:rPr), created in schema order when missing.
pugi::xml_node EnsureMarkProperties(const WmlNames& w, pugi::xml_node paragraph);

// The child `local` of an rPr, created at the place the schema orders it when missing.
pugi::xml_node EnsureRprChild(const WmlNames& w, pugi::xml_node rPr, std::string_view local);
void RemoveRprChild(const WmlNames& w, pugi::xml_node rPr, std::string_view local);

// Word's WdUnderline constants and ST_Underline values.
int UnderlineFromValue(std::string_view value);
const char* UnderlineValue(int wdUnderline);  // null for a constant with no value

// Word's WdColorIndex (0 = none) from an ST_HighlightColor value.
int HighlightFromValue(std::string_view value);

}  // namespace plenwick::wordml
