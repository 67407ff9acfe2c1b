#include "wordml/msdoc/fib.h"

#include "wordml/msdoc/word97_error.h"

namespace plenwick::wordml::msdoc {

using crypto::ReadLe16;
using crypto::ReadLe32;

namespace {

constexpr std::uint16_t kWordIdent = 0xA5EC;
constexpr std::uint16_t kWord6Ident = 0xA5DC;
// Word 97 writes 193 (0xC1); a few earlier 97 builds wrote 192. Word 6.0 and 95 wrote
// 101 to 105, with a different FIB.
constexpr std::uint16_t kFirstWord97Fib = 0x00C0;

// Reads the bytes of a stream with every access checked against its end.
class Cursor {
 public:
  explicit Cursor(crypto::ByteSpan bytes) : bytes_(bytes) {}
  std::uint16_t U16(std::size_t at) const {
    Need(at, 2);
    return ReadLe16(bytes_.data + at);
  }
  std::uint32_t U32(std::size_t at) const {
    Need(at, 4);
    return ReadLe32(bytes_.data + at);
  }
  void Need(std::size_t at, std::size_t n) const {
    if (at > bytes_.size || n > bytes_.size - at) ThrowDamaged("its File Information Block is cut short");
  }

 private:
  crypto::ByteSpan bytes_;
};

}  // namespace

FibBase ParseFibBase(crypto::ByteSpan wordDocument) {
  if (wordDocument.size < 32) ThrowDamaged("its File Information Block is cut short");
  const Cursor c(wordDocument);
  // Word 6.0 and 95 mark their FIB with a different identifier.
  const std::uint16_t ident = c.U16(0), nFib = c.U16(2);
  if (ident == kWord6Ident || (ident != kWordIdent && nFib >= 101 && nFib <= 105)) {
    ThrowUnsupported("Word 6.0/95 and older documents");
  }
  if (c.U16(0) != kWordIdent) ThrowDamaged("its WordDocument stream does not start with a File Information Block");
  FibBase base;
  base.nFib = c.U16(2);
  if (base.nFib < kFirstWord97Fib) ThrowUnsupported("Word 6.0/95 and older documents");
  const std::uint16_t flags = c.U16(0x0A);
  base.encrypted = flags & 0x0100;
  base.table1 = flags & 0x0200;
  base.obfuscated = flags & 0x8000;
  base.lKey = c.U32(0x0E);
  return base;
}

Fib ParseFib(crypto::ByteSpan wordDocument) {
  Fib fib;
  fib.base = ParseFibBase(wordDocument);
  const Cursor c(wordDocument);
  std::size_t at = 32;
  const std::uint16_t csw = c.U16(at);
  at += 2 + 2 * static_cast<std::size_t>(csw);
  const std::uint16_t cslw = c.U16(at);
  at += 2;
  if (cslw < 11) ThrowDamaged("its File Information Block has too few story lengths");
  const std::size_t rgLw = at;
  auto lw = [&](std::size_t offset) {
    const std::uint32_t v = c.U32(rgLw + offset);
    if (v > 0x7FFFFFFFu) ThrowDamaged("a story length in its File Information Block is negative");
    return static_cast<std::int32_t>(v);
  };
  fib.ccpText = lw(0x0C);
  fib.ccpFtn = lw(0x10);
  fib.ccpHdd = lw(0x14);
  fib.ccpMcr = lw(0x18);
  fib.ccpAtn = lw(0x1C);
  fib.ccpEdn = lw(0x20);
  fib.ccpTxbx = lw(0x24);
  fib.ccpHdrTxbx = lw(0x28);
  at += 4 * static_cast<std::size_t>(cslw);
  const std::uint16_t pairs = c.U16(at);
  at += 2;
  c.Need(at, 8 * static_cast<std::size_t>(pairs));
  fib.fcLcb.reserve(pairs);
  for (std::size_t i = 0; i < pairs; ++i) fib.fcLcb.push_back({c.U32(at + 8 * i), c.U32(at + 8 * i + 4)});
  if (fib.fcLcb.size() <= kClx) ThrowDamaged("its File Information Block has no piece table");
  return fib;
}

}  // namespace plenwick::wordml::msdoc
