#include "wordml/msdoc/story_text.h"

#include <vector>

namespace plenwick::wordml::msdoc {

namespace {

constexpr char16_t kCellMark = 0x07;        // ends a cell, and a table row
constexpr char16_t kFieldBegin = 0x13;
constexpr char16_t kFieldSeparator = 0x14;  // between a field's code and its result
constexpr char16_t kFieldEnd = 0x15;

// What a character of the stored text stands for; 0 for none.
char32_t Mapped(char16_t c) {
  switch (c) {
    case u'\r':
    case kCellMark: return U'\r';
    case u'\t': return U'\t';
    case 0x0B: return U'\v';    // line break
    case 0x0C: return U'\f';    // page or section break
    case 0x0E: return 0x0E;     // column break
    case 0x1E: return 0x1E;     // non-breaking hyphen
    case 0x1F: return 0x1F;     // optional hyphen
    default: break;
  }
  // The other control characters are anchors (pictures, drawn objects), note and
  // comment reference marks and note separators.
  return c < 0x20 ? 0 : c;
}

}  // namespace

std::u32string StoryText(std::u16string_view raw) {
  std::u32string out;
  out.reserve(raw.size());
  // One entry per open field: true once its result began. Text shows only when every
  // open field is in its result.
  std::vector<bool> fields;
  std::size_t inCode = 0;  // open fields still in their code
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char16_t c = raw[i];
    if (c == kFieldBegin) {
      fields.push_back(false);
      ++inCode;
      continue;
    }
    if (c == kFieldSeparator) {
      if (!fields.empty() && !fields.back()) {
        fields.back() = true;
        --inCode;
      }
      continue;
    }
    if (c == kFieldEnd) {
      if (!fields.empty()) {
        if (!fields.back()) --inCode;
        fields.pop_back();
      }
      continue;
    }
    if (inCode > 0) continue;
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < raw.size() && raw[i + 1] >= 0xDC00 && raw[i + 1] < 0xE000) {
      out.push_back(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (raw[i + 1] - 0xDC00));
      ++i;
      continue;
    }
    if (const char32_t m = Mapped(c)) out.push_back(m);
  }
  return out;
}

}  // namespace plenwick::wordml::msdoc
