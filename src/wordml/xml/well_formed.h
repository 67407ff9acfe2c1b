#pragma once
// What a well-formed part must be and the parser does not check: every character an XML
// character, text valid UTF-8, every reference one XML defines, no attribute twice on an
// element, and a declaration with sensible values. Each check is one pass.

#include <string>
#include <string_view>

#include "wordml/xml/xml_tree.h"

namespace plenwick::wordml {

// What is wrong with the part, or empty when nothing is. `content` is the part as read;
// `doc` is what the parser made of it.
std::string WellFormednessFault(std::string_view content, const pugi::xml_document& doc);

}  // namespace plenwick::wordml
