#include "wordml/model/wml_names.h"

#include <cstring>

namespace plenwick::wordml {

WmlNames::WmlNames(const pugi::xml_node& root) {
  for (pugi::xml_attribute a : root.attributes()) {
    // Strict documents use the ISO namespace for the same vocabulary.
    if (std::strcmp(a.value(), kWordNamespace) != 0 &&
        std::strcmp(a.value(), "http://purl.oclc.org/ooxml/wordprocessingml/main") != 0) {
      continue;
    }
    const std::string_view name = a.name();
    if (name == "xmlns") {
      prefix_.clear();
      return;
    }
    if (name.substr(0, 6) == "xmlns:") {
      prefix_ = std::string(name.substr(6)) + ":";
      return;
    }
  }
}

}  // namespace plenwick::wordml
