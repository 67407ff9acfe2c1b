#pragma once
// The bytes of an owner file as Word writes one beside a document it has open: the user
// name's length in one byte and the name in the 8-bit code page, zeros up to offset 54,
// then a 16-bit length and the name in UTF-16LE, zeros up to 162 bytes.

#include <string>

namespace plenwick::testing {

inline std::string WordOwnerFileBytes(const std::string& eightBit, const std::u16string& name) {
  std::string bytes(162, '\0');
  bytes[0] = static_cast<char>(eightBit.size());
  bytes.replace(1, eightBit.size(), eightBit);
  bytes[54] = static_cast<char>(name.size() & 0xFF);
  bytes[55] = static_cast<char>(name.size() >> 8);
  for (size_t i = 0; i < name.size(); ++i) {
    bytes[56 + 2 * i] = static_cast<char>(name[i] & 0xFF);
    bytes[57 + 2 * i] = static_cast<char>(name[i] >> 8);
  }
  return bytes;
}

}  // namespace plenwick::testing
