#include "wordml/msdoc/deleted_text.h"

#include <algorithm>

namespace plenwick::wordml::msdoc {

using crypto::ReadLe16;
using crypto::ReadLe32;

namespace {

constexpr std::size_t kPageSize = 512;
constexpr std::uint16_t kSprmCFRMarkDel = 0x0800;
constexpr std::uint16_t kSprmTDefTable = 0xD608;

// Whether a property list (grpprl) marks its text deleted.
bool MarksDeleted(const std::uint8_t* p, std::size_t size) {
  bool deleted = false;
  std::size_t at = 0;
  while (at + 2 <= size) {
    const std::uint16_t sprm = ReadLe16(p + at);
    at += 2;
    std::size_t operand = 0;
    switch (sprm >> 13) {
      case 0:
      case 1: operand = 1; break;
      case 2:
      case 4:
      case 5: operand = 2; break;
      case 3: operand = 4; break;
      case 7: operand = 3; break;
      default:  // variable: the size comes first
        if (sprm == kSprmTDefTable) {
          if (at + 2 > size) return deleted;
          operand = 2 + ReadLe16(p + at);
        } else {
          if (at + 1 > size) return deleted;
          operand = 1 + p[at];
        }
    }
    if (at + operand > size) return deleted;
    // 1 sets it; 0x81 is "the opposite of the style", and styles do not delete.
    if (sprm == kSprmCFRMarkDel) deleted = p[at] == 1 || p[at] == 0x81;
    at += operand;
  }
  return deleted;
}

}  // namespace

DeletedText::DeletedText(crypto::ByteSpan table, FcLcb bteChpx, crypto::ByteSpan wordDocument) {
  if (bteChpx.lcb < 12 || bteChpx.fc > table.size || bteChpx.lcb > table.size - bteChpx.fc ||
      (bteChpx.lcb - 4) % 8 != 0) {
    return;
  }
  const std::size_t pages = (bteChpx.lcb - 4) / 8;
  const std::uint8_t* pns = table.data + bteChpx.fc + 4 * (pages + 1);
  for (std::size_t i = 0; i < pages; ++i) {
    const std::uint64_t at = std::uint64_t{ReadLe32(pns + 4 * i) & 0x3FFFFFu} * kPageSize;
    if (at + kPageSize > wordDocument.size) continue;
    const std::uint8_t* page = wordDocument.data + at;
    const std::size_t runs = page[kPageSize - 1];
    if (4 * (runs + 1) + runs > kPageSize - 1) continue;
    for (std::size_t r = 0; r < runs; ++r) {
      const std::size_t offset = 2 * std::size_t{page[4 * (runs + 1) + r]};
      if (offset == 0 || offset >= kPageSize - 1) continue;
      const std::size_t cb = page[offset];
      if (offset + 1 + cb > kPageSize - 1) continue;
      if (!MarksDeleted(page + offset + 1, cb)) continue;
      const std::uint32_t begin = ReadLe32(page + 4 * r), end = ReadLe32(page + 4 * (r + 1));
      if (begin < end) ranges_.push_back({begin, end});
    }
  }
  // Sorted and merged, so that one search answers Contains.
  std::sort(ranges_.begin(), ranges_.end(), [](const FcRange& a, const FcRange& b) { return a.begin < b.begin; });
  std::vector<FcRange> merged;
  for (const FcRange& r : ranges_) {
    if (!merged.empty() && r.begin <= merged.back().end) {
      merged.back().end = std::max(merged.back().end, r.end);
    } else {
      merged.push_back(r);
    }
  }
  ranges_ = std::move(merged);
}

bool DeletedText::Contains(std::uint32_t fc) const {
  auto it = std::upper_bound(ranges_.begin(), ranges_.end(), fc,
                             [](std::uint32_t v, const FcRange& r) { return v < r.begin; });
  return it != ranges_.begin() && fc < (it - 1)->end;
}

}  // namespace plenwick::wordml::msdoc
