#pragma once
// The File Information Block at the start of the WordDocument stream: the format version,
// the encryption flags, the lengths of the stories and where the tables are.

#include <cstdint>
#include <vector>

#include "wordml/crypto/byte_span.h"

namespace plenwick::wordml::msdoc {

// The fixed first part, which encryption leaves in the clear.
struct FibBase {
  std::uint16_t nFib = 0;
  bool encrypted = false;
  bool obfuscated = false;   // XOR obfuscation rather than RC4
  bool table1 = false;       // the tables are in "1Table" rather than "0Table"
  std::uint32_t lKey = 0;    // RC4: size of the encryption header; XOR: the verifier
};

// Indexes into the fc/lcb pairs.
enum FcLcbIndex : std::size_t {
  kPlcffndRef = 2,
  kPlcffndTxt = 3,
  kClx = 33,
  kPlcfendRef = 46,
  kPlcfendTxt = 47,
};

struct FcLcb {
  std::uint32_t fc = 0;
  std::uint32_t lcb = 0;
};

struct Fib {
  FibBase base;
  // Story lengths in characters, in the order the stories follow each other.
  std::int32_t ccpText = 0, ccpFtn = 0, ccpHdd = 0, ccpMcr = 0, ccpAtn = 0, ccpEdn = 0,
               ccpTxbx = 0, ccpHdrTxbx = 0;
  std::vector<FcLcb> fcLcb;

  FcLcb At(std::size_t index) const { return index < fcLcb.size() ? fcLcb[index] : FcLcb{}; }
};

// The number of bytes at the start of the WordDocument stream that encryption leaves clear.
constexpr std::size_t kClearFibBytes = 68;

// Raises Word97Error: Damaged when the stream is too short or not a Word document,
// Unsupported for Word 6.0/95 and older.
FibBase ParseFibBase(crypto::ByteSpan wordDocument);

// The whole FIB of a (decrypted) WordDocument stream.
Fib ParseFib(crypto::ByteSpan wordDocument);

}  // namespace plenwick::wordml::msdoc
