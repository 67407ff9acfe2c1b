#pragma once
// Element names of WordprocessingML in one part. Parts usually bind the main namespace
// to the prefix "w", but any prefix (or the default namespace) is legal, so names are
// matched and made through the prefix the part actually declares.

#include <cstring>
#include <string>
#include <string_view>

#include "wordml/xml/xml_tree.h"

namespace plenwick::wordml {

constexpr const char* kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

class WmlNames {
 public:
  WmlNames() = default;
  // Finds the prefix declared for the main namespace on the part's root element.
  explicit WmlNames(const pugi::xml_node& root);

  // True when `node` is the WordprocessingML element `local`.
  bool Is(const pugi::xml_node& node, std::string_view local) const {
    // Compares in place: names are NUL-terminated, so no comparison runs past one.
    const char* name = node.name();
    return std::strncmp(name, prefix_.c_str(), prefix_.size()) == 0 &&
           std::strncmp(name + prefix_.size(), local.data(), local.size()) == 0 &&
           name[prefix_.size() + local.size()] == '\0';
  }
  std::string Name(std::string_view local) const { return prefix_ + std::string(local); }
  pugi::xml_node Child(const pugi::xml_node& node, std::string_view local) const {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
      if (Is(c, local)) return c;
    }
    return {};
  }
  pugi::xml_attribute Attr(const pugi::xml_node& node, std::string_view local) const {
    return node.attribute((prefix_ + std::string(local)).c_str());
  }
  // The attribute's value, or "" when absent.
  const char* Val(const pugi::xml_node& node) const { return Attr(node, "val").as_string(""); }
  const std::string& prefix() const { return prefix_; }

 private:
  std::string prefix_ = "w:";
};

// The local part of a qualified name ("Fallback" for "mc:Fallback").
inline std::string_view LocalName(const pugi::xml_node& node) {
  std::string_view name = node.name();
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace plenwick::wordml
