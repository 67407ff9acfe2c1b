#include "wordml/xml/well_formed.h"

#include <cstring>
#include <unordered_set>
#include <vector>

#include "util/utf8.h"

namespace plenwick::wordml {

namespace {

// The Char production of XML 1.0.
bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Strict UTF-8 (no overlong forms, no surrogates) of XML characters only; the first fault
// in the text is the one named.
std::string TextFault(std::string_view s) {
  const std::string_view valid = s.substr(0, util::ValidUtf8Length(s));
  std::string fault;
  util::ForEachCharacter(valid, util::Malformed::kOneByte, [&fault](char32_t c) {
    if (fault.empty() && !IsXmlChar(c)) fault = "a character XML does not allow";
  });
  if (fault.empty() && valid.size() < s.size()) fault = "invalid UTF-8";
  return fault;
}

bool StartsWith(std::string_view s, size_t at, std::string_view prefix) {
  return s.compare(at, prefix.size(), prefix) == 0;
}

// Every entity or character reference outside comments, CDATA sections and processing
// instructions must be one of the five predefined entities or name an XML character.
// Parts in UTF-16 or UTF-32 are left to the tree checks.
std::string ReferenceFault(std::string_view s) {
  if (s.size() >= 2 && (s[0] == '\0' || s[1] == '\0' || static_cast<unsigned char>(s[0]) >= 0xFE)) {
    return {};
  }
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '<') {
      const char* end = StartsWith(s, i, "<!--") ? "-->" : StartsWith(s, i, "<![CDATA[") ? "]]>"
                        : StartsWith(s, i, "<?") ? "?>" : nullptr;
      if (end) {
        const size_t e = s.find(end, i + 2);
        if (e == std::string_view::npos) return {};  // the parser reports it
        i = e;
      }
      continue;
    }
    if (s[i] != '&') continue;
    // A reference is short (leading zeros aside): the search for its end stays near.
    const size_t semi = s.substr(0, i + 64).find(';', i);
    const std::string where = " at offset " + std::to_string(i);
    if (semi == std::string_view::npos) return "a bare & or an unknown reference" + where;
    const std::string_view ref = s.substr(i + 1, semi - i - 1);
    if (ref == "amp" || ref == "lt" || ref == "gt" || ref == "quot" || ref == "apos") continue;
    if (ref.size() < 2 || ref[0] != '#') return "a bare & or an unknown reference" + where;
    const bool hex = ref[1] == 'x';
    const std::string_view digits = ref.substr(hex ? 2 : 1);
    char32_t value = 0;
    bool ok = !digits.empty();
    for (char d : digits) {
      int v = -1;
      if (d >= '0' && d <= '9') v = d - '0';
      else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
      else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
      if (v < 0) ok = false;
      value = value * (hex ? 16 : 10) + static_cast<char32_t>(v < 0 ? 0 : v);
      if (value > 0x10FFFF) ok = false;
    }
    if (!ok) return "a malformed character reference" + where;
    if (!IsXmlChar(value)) return "a character reference to a character XML does not allow" + where;
    i = semi;
  }
  return {};
}

bool IsVersion(std::string_view v) {
  return v.size() > 2 && v.substr(0, 2) == "1." &&
         v.find_first_not_of("0123456789", 2) == std::string_view::npos;
}

bool IsEncodingName(std::string_view v) {
  if (v.empty() || !((v[0] >= 'A' && v[0] <= 'Z') || (v[0] >= 'a' && v[0] <= 'z'))) return false;
  return v.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") ==
         std::string_view::npos;
}

std::string DeclarationFault(const pugi::xml_node& decl) {
  for (pugi::xml_attribute a : decl.attributes()) {
    const std::string_view name = a.name(), value = a.value();
    if (name == "version" && !IsVersion(value)) return "a declaration with version \"" + std::string(value) + "\"";
    if (name == "encoding" && !IsEncodingName(value)) return "a declaration with an invalid encoding name";
    if (name == "standalone" && value != "yes" && value != "no") {
      return "a declaration with standalone \"" + std::string(value) + "\"";
    }
    if (name != "version" && name != "encoding" && name != "standalone") {
      return "a declaration with \"" + std::string(name) + "\"";
    }
  }
  return {};
}

// An attribute named twice on `element`; elements with many attributes are checked
// through a set so that a hostile one cannot take quadratic time.
const char* DuplicateAttribute(const pugi::xml_node& element) {
  size_t count = 0;
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) ++count;
  if (count < 2) return nullptr;
  if (count <= 16) {
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
      for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute()) {
        if (std::strcmp(a.name(), b.name()) == 0) return a.name();
      }
    }
    return nullptr;
  }
  std::unordered_set<std::string_view> seen;
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    if (!seen.insert(a.name()).second) return a.name();
  }
  return nullptr;
}

std::string TreeFault(const pugi::xml_document& doc) {
  std::vector<pugi::xml_node> pending{doc};
  while (!pending.empty()) {
    const pugi::xml_node node = pending.back();
    pending.pop_back();
    if (node.type() == pugi::node_declaration) {
      if (std::string fault = DeclarationFault(node); !fault.empty()) return fault;
    }
    if (std::string fault = TextFault(node.name()); !fault.empty()) return fault + " in a name";
    if (std::string fault = TextFault(node.value()); !fault.empty()) return fault + " in text";
    if (const char* twice = DuplicateAttribute(node)) {
      return "attribute " + std::string(twice) + " twice on element " + node.name();
    }
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
      if (std::string fault = TextFault(a.name()); !fault.empty()) return fault + " in an attribute name";
      if (std::string fault = TextFault(a.value()); !fault.empty()) {
        return fault + " in attribute " + a.name();
      }
    }
    for (pugi::xml_node c = node.last_child(); c; c = c.previous_sibling()) pending.push_back(c);
  }
  return {};
}

}  // namespace

std::string WellFormednessFault(std::string_view content, const pugi::xml_document& doc) {
  if (std::string fault = ReferenceFault(content); !fault.empty()) return fault;
  return TreeFault(doc);
}

}  // namespace plenwick::wordml
