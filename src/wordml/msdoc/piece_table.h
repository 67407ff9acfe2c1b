#pragma once
// The piece table: where each stretch of the document's characters lies in the
// WordDocument stream, as 8-bit (Windows-1252) or UTF-16 text.

#include <cstdint>
#include <string>
#include <vector>

#include "wordml/crypto/byte_span.h"
#include "wordml/msdoc/deleted_text.h"
#include "wordml/msdoc/fib.h"

namespace plenwick::wordml::msdoc {

class PieceTable {
 public:
  // Reads the Clx at `clx` in the table stream. Every piece must lie inside the
  // WordDocument stream; raises Word97Error (Damaged) otherwise.
  PieceTable(crypto::ByteSpan table, FcLcb clx, crypto::ByteSpan wordDocument);

  // The number of characters the table covers.
  std::uint32_t CharacterCount() const { return cps_.back(); }

  // The UTF-16 code units of the characters [from, to), clamped to CharacterCount(),
  // without the deleted ones other than paragraph and cell marks.
  std::u16string Text(std::uint32_t from, std::uint32_t to, const DeletedText& deleted = {}) const;

 private:
  struct Piece {
    std::uint32_t offset;  // byte offset in the WordDocument stream
    bool compressed;       // one byte a character
  };
  crypto::ByteSpan wordDocument_;
  std::vector<std::uint32_t> cps_;  // pieces + 1, ascending
  std::vector<Piece> pieces_;
};

}  // namespace plenwick::wordml::msdoc
