#include "wordml/crypto/password_hash.h"

#include "util/utf8.h"
#include "wordml/crypto/crypto_messages.h"
#include "wordml/crypto/crypto_primitives.h"
#include "wordml/crypto/encrypted_package.h"

namespace plenwick::wordml::crypto {

namespace {

void AppendUnit(SecretBytes& out, std::size_t& at, std::uint32_t unit) {
  out[at++] = static_cast<std::uint8_t>(unit & 0xFF);
  out[at++] = static_cast<std::uint8_t>(unit >> 8);
}

}  // namespace

void RequirePassword(std::string_view password) {
  if (password.empty()) throw PasswordError(messages::kPasswordRequired);
}

SecretBytes PasswordUtf16(std::string_view utf8) {
  // At most two UTF-16 units (four bytes) per input byte: sized once, never reallocated.
  SecretBytes out(utf8.size() * 4);
  std::size_t at = 0;
  // A broken sequence is one U+FFFD for the bytes read up to where it broke.
  util::ForEachCharacter(utf8, util::Malformed::kBytesRead, [&](char32_t c) {
    const util::Utf16Units utf16 = util::ToUtf16(c);
    for (int k = 0; k < utf16.count; ++k) AppendUnit(out, at, utf16.unit[k]);
  });
  out.Truncate(at);
  return out;
}

SecretBytes IteratedPasswordHash(const EVP_MD* md, ByteSpan salt, ByteSpan passwordUtf16,
                                 std::uint32_t spinCount) {
  Hasher hasher(md);
  SecretBytes hash = hasher.Digest({salt, passwordUtf16});
  std::uint8_t counter[4];
  for (std::uint32_t i = 0; i < spinCount; ++i) {
    counter[0] = static_cast<std::uint8_t>(i);
    counter[1] = static_cast<std::uint8_t>(i >> 8);
    counter[2] = static_cast<std::uint8_t>(i >> 16);
    counter[3] = static_cast<std::uint8_t>(i >> 24);
    // The digest reads its input fully before writing the output, so hashing in place is safe.
    hasher.Digest({ByteSpan(counter, 4), hash}, hash.data());
  }
  return hash;
}

}  // namespace plenwick::wordml::crypto
