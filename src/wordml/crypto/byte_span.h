#pragma once
// A read-only view of bytes, whichever container holds them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "wordml/crypto/secret_bytes.h"

namespace plenwick::wordml::crypto {

struct ByteSpan {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;

  ByteSpan() = default;
  ByteSpan(const std::uint8_t* d, std::size_t n) : data(d), size(n) {}
  ByteSpan(const Bytes& b) : data(b.data()), size(b.size()) {}        // NOLINT
  ByteSpan(const SecretBytes& b) : data(b.data()), size(b.size()) {}  // NOLINT
  ByteSpan(std::string_view s)                                        // NOLINT
      : data(reinterpret_cast<const std::uint8_t*>(s.data())), size(s.size()) {}

  ByteSpan First(std::size_t n) const { return {data, n < size ? n : size}; }
  ByteSpan From(std::size_t offset) const {
    return offset < size ? ByteSpan{data + offset, size - offset} : ByteSpan{};
  }
};

// Little-endian readers and writers for the binary structures of encrypted documents.
inline std::uint32_t ReadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::uint16_t ReadLe16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint64_t ReadLe64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(ReadLe32(p)) | static_cast<std::uint64_t>(ReadLe32(p + 4))
                                                       << 32;
}
inline void AppendLe32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void AppendLe64(Bytes& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace plenwick::wordml::crypto
