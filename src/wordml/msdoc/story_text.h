#pragma once
// A story's characters as the counting rules take them: Word's marks mapped the way the
// .docx engine maps them, field codes left out and field results kept, anchors and
// reference marks (which hold no text) dropped.

#include <string>
#include <string_view>

namespace plenwick::wordml::msdoc {

std::u32string StoryText(std::u16string_view raw);

}  // namespace plenwick::wordml::msdoc
