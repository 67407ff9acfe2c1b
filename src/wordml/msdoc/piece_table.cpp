#include "wordml/msdoc/piece_table.h"

#include <algorithm>

#include "util/code_pages.h"
#include "wordml/msdoc/word97_error.h"

namespace plenwick::wordml::msdoc {

using crypto::ReadLe16;
using crypto::ReadLe32;

namespace {

constexpr std::uint8_t kClxtPrc = 0x01;
constexpr std::uint8_t kClxtPcdt = 0x02;
constexpr std::uint32_t kCompressedBit = 0x40000000u;

}  // namespace

PieceTable::PieceTable(crypto::ByteSpan table, FcLcb clx, crypto::ByteSpan wordDocument)
    : wordDocument_(wordDocument) {
  if (clx.fc > table.size || clx.lcb > table.size - clx.fc) {
    ThrowDamaged("its piece table lies outside the table stream");
  }
  const std::uint8_t* p = table.data + clx.fc;
  const std::uint8_t* end = p + clx.lcb;
  // Property modifiers come first; the piece table follows them.
  while (p < end && *p == kClxtPrc) {
    if (end - p < 3) ThrowDamaged("its piece table is cut short");
    const std::int16_t size = static_cast<std::int16_t>(ReadLe16(p + 1));
    if (size < 0 || size > end - p - 3) ThrowDamaged("its piece table is cut short");
    p += 3 + size;
  }
  if (p >= end || *p != kClxtPcdt || end - p < 5) ThrowDamaged("its piece table is missing");
  const std::uint32_t lcb = ReadLe32(p + 1);
  p += 5;
  if (lcb > static_cast<std::uint32_t>(end - p) || lcb < 16 || (lcb - 4) % 12 != 0) {
    ThrowDamaged("its piece table has a wrong size");
  }
  const std::size_t count = (lcb - 4) / 12;
  cps_.reserve(count + 1);
  pieces_.reserve(count);
  for (std::size_t i = 0; i <= count; ++i) {
    const std::uint32_t cp = ReadLe32(p + 4 * i);
    if ((i == 0 && cp != 0) || (i > 0 && cp < cps_.back())) {
      ThrowDamaged("its piece table is out of order");
    }
    cps_.push_back(cp);
  }
  // A character takes at least one byte of the stream, so no document has more.
  if (cps_.back() > wordDocument.size) ThrowDamaged("its piece table holds more text than the file");
  const std::uint8_t* pcd = p + 4 * (count + 1);
  for (std::size_t i = 0; i < count; ++i, pcd += 8) {
    const std::uint32_t fc = ReadLe32(pcd + 2);
    const bool compressed = fc & kCompressedBit;
    const std::uint64_t offset = compressed ? (fc & ~kCompressedBit) / 2 : (fc & ~kCompressedBit);
    const std::uint64_t bytes = std::uint64_t{cps_[i + 1] - cps_[i]} * (compressed ? 1 : 2);
    if (offset + bytes > wordDocument.size) ThrowDamaged("its piece table points outside the text");
    pieces_.push_back({static_cast<std::uint32_t>(offset), compressed});
  }
}

std::u16string PieceTable::Text(std::uint32_t from, std::uint32_t to, const DeletedText& deleted) const {
  to = std::min(to, CharacterCount());
  std::u16string out;
  if (from >= to) return out;
  out.reserve(to - from);
  // The last piece starting at or before `from`.
  std::size_t i = static_cast<std::size_t>(std::upper_bound(cps_.begin(), cps_.end(), from) - cps_.begin()) - 1;
  for (std::uint32_t cp = from; cp < to && i < pieces_.size(); ++i) {
    const std::uint32_t pieceEnd = std::min(cps_[i + 1], to);
    const Piece& piece = pieces_[i];
    for (; cp < pieceEnd; ++cp) {
      const std::uint32_t k = cp - cps_[i];
      const std::uint32_t fc = piece.offset + (piece.compressed ? k : 2 * k);
      char16_t c;
      if (piece.compressed) {
        const std::uint8_t b = wordDocument_.data[fc];
        c = b < 0x80 ? static_cast<char16_t>(b) : util::kAnsiUpperHalf[b - 0x80];
      } else {
        c = static_cast<char16_t>(ReadLe16(wordDocument_.data + fc));
      }
      // A deleted paragraph mark still ends its paragraph, as in the .docx engine.
      if (!deleted.empty() && c != u'\r' && c != 0x07 && deleted.Contains(fc)) continue;
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace plenwick::wordml::msdoc
