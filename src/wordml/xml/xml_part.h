#pragma once
// Parsing and writing the XML parts of a package. Parts come from untrusted files: no DTD
// or entity is ever resolved (the parser knows only the five predefined entities), a part
// that is not well-formed is refused (including what the parser itself lets pass), and so
// is absurd nesting.

#include <string>
#include <string_view>

#include "wordml/xml/package_error.h"
#include "wordml/xml/xml_tree.h"

namespace plenwick::wordml {

constexpr int kMaxXmlDepth = 512;

// Parses `content` into `doc`; throws PackageError naming `partName` when it is not
// well-formed, declares a DTD, or nests deeper than kMaxXmlDepth. White space between
// elements is dropped unless it is an element's only content, or `keepWhiteSpace` is set
// (for formats where a space between two spans is text).
void ParseXmlPart(pugi::xml_document& doc, std::string_view content, const std::string& partName,
                  bool keepWhiteSpace = false);

// The part as UTF-8 text, declaration included, without added indentation.
std::string WriteXmlPart(const pugi::xml_document& doc);

}  // namespace plenwick::wordml
