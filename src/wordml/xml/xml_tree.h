#pragma once
// The XML tree the built-in engine works on: pugixml's documents, nodes and attributes.
// Everything outside this folder reaches pugixml through this header and no other way, so
// that the parser stays the XML layer's business; an include of pugixml.hpp anywhere else
// fails to build (see pugixml_guard/pugixml.hpp).

#define PLENWICK_WORDML_XML_TREE
#include <pugixml.hpp>
#undef PLENWICK_WORDML_XML_TREE
