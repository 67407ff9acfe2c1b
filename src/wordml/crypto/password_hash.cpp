#include "wordml/crypto/password_hash.h"

#include "wordml/crypto/crypto_messages.h"
#include "wordml/crypto/crypto_primitives.h"
#include "wordml/crypto/encrypted_package.h"

namespace plenwick::wordml::crypto {

namespace {

void AppendUnit(SecretBytes& out, std::size_t& at, std::uint32_t unit) {
  out[at++] = static_cast<std::uint8_t>(unit & 0xFF);
  out[at++] = static_cast<std::uint8_t>(unit >> 8);
}

// Decodes one UTF-8 sequence at text[i]; returns the code point (U+FFFD when invalid) and
// advances i.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto b = static_cast<unsigned char>(text[i++]);
  if (b < 0x80) return b;
  const int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) > text.size()) return 0xFFFD;
  std::uint32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80) return 0xFFFD;
    cp = cp << 6 | (c & 0x3F);
    ++i;
  }
  static const std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

}  // namespace

void RequirePassword(std::string_view password) {
  if (password.empty()) throw PasswordError(messages::kPasswordRequired);
}

SecretBytes PasswordUtf16(std::string_view utf8) {
  // At most two UTF-16 units (four bytes) per input byte: sized once, never reallocated.
  SecretBytes out(utf8.size() * 4);
  std::size_t at = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    std::uint32_t cp = NextCodePoint(utf8, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      AppendUnit(out, at, 0xD800 | (cp >> 10));
      AppendUnit(out, at, 0xDC00 | (cp & 0x3FF));
    } else {
      AppendUnit(out, at, cp);
    }
  }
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
