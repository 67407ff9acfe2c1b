// Found before pugixml's own header by every target that links the built-in engine: lets
// pugixml in only through wordml/xml/xml_tree.h. Deliberately without an include guard, so
// that every stray include is refused, not just the first.
#ifndef PLENWICK_WORDML_XML_TREE
#error "pugixml is included through wordml/xml/xml_tree.h only"
#endif
#include_next <pugixml.hpp>
