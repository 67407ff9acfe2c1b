#pragma once
// The formatting a Find looks for or a Replacement applies. Every property has three
// states: unset (ignored), or a value to match or apply; "not bold" is a value.

#include <optional>
#include <string>

#include "wordml/model/formatting.h"
#include "wordml/xml/xml_tree.h"

namespace plenwick::wordml {

struct FontCriteria {
  std::optional<int> halfPoints;
  std::optional<std::string> name;
  std::optional<bool> bold, italic;
  std::optional<int> underline;
  std::optional<bool> highlight;

  bool any() const { return halfPoints || name || bold || italic || underline || highlight; }
  bool Matches(const CharFormat& format) const;
};

// Writes direct formatting on a run (w:r) or a paragraph mark (w:p) so that its effective
// formatting takes every set property of `format`. A property a style already gives is
// written as the absence of direct formatting.
void ApplyFormat(const WmlNames& w, pugi::xml_node runOrParagraph, const FontCriteria& format,
                 const StyleSheet& styles);
void ApplyFormat(const WmlNames& w, pugi::xml_node runOrParagraph, const FontCriteria& format,
                 const StyleSheet& styles, StyleContexts& contexts);

// Sets the size, in half-points, of a run or paragraph mark (both w:sz and w:szCs).
void SetSize(const WmlNames& w, pugi::xml_node runOrParagraph, int halfPoints);

}  // namespace plenwick::wordml
