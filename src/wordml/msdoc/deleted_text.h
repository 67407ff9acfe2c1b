#pragma once
// Text deleted with revision marks on: the stretches of the WordDocument stream whose
// character properties say "deleted". Like the .docx engine, the reader leaves that text
// out of the story (paragraph and cell marks stay).

#include <cstdint>
#include <vector>

#include "wordml/crypto/byte_span.h"
#include "wordml/msdoc/fib.h"

namespace plenwick::wordml::msdoc {

struct FcRange {
  std::uint32_t begin, end;  // byte offsets in the WordDocument stream
};

class DeletedText {
 public:
  DeletedText() = default;
  // Reads the character property pages listed at `bteChpx` in the table stream. Pages or
  // entries that lie outside their streams are passed over: they carry formatting only.
  DeletedText(crypto::ByteSpan table, FcLcb bteChpx, crypto::ByteSpan wordDocument);

  bool Contains(std::uint32_t fc) const;
  bool empty() const { return ranges_.empty(); }

 private:
  std::vector<FcRange> ranges_;  // ascending, not overlapping
};

constexpr std::size_t kPlcfBteChpx = 12;

}  // namespace plenwick::wordml::msdoc
