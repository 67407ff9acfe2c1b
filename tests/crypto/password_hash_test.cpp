// The password as the ciphers see it: UTF-16LE from UTF-8 (bad bytes never get dropped
// silently), then the salted iterated hash.

#include "wordml/crypto/password_hash.h"

#include <gtest/gtest.h>

#include "wordml/crypto/crypto_primitives.h"

namespace plenwick::wordml::crypto {
namespace {

Bytes AsBytes(const SecretBytes& s) { return Bytes(s.data(), s.data() + s.size()); }

TEST(PasswordUtf16, ConvertsUtf8) {
  struct Case {
    const char* what;
    std::string utf8;
    Bytes utf16;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"ascii", "Ab1", {'A', 0, 'b', 0, '1', 0}},
      {"two-byte", "\xC3\xA4", {0xE4, 0x00}},
      {"three-byte", "\xE2\x82\xAC", {0xAC, 0x20}},
      {"four-byte becomes a surrogate pair", "\xF0\x9F\x98\x80", {0x3D, 0xD8, 0x00, 0xDE}},
      {"stray continuation byte", "a\x80", {'a', 0, 0xFD, 0xFF}},
      {"cut-off sequence", "\xE2\x82", {0xFD, 0xFF, 0xFD, 0xFF}},
      {"overlong encoding", "\xC0\xAF", {0xFD, 0xFF}},
      {"encoded surrogate", "\xED\xA0\x80", {0xFD, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AsBytes(PasswordUtf16(c.utf8)), c.utf16);
  }
}

TEST(IteratedPasswordHash, MatchesAnIndependentComputation) {
  // sha1(salt + password), then five rounds of sha1(LE32(i) + hash), computed with Python's
  // hashlib.
  Bytes salt;
  for (std::uint8_t i = 0; i < 16; ++i) salt.push_back(i);
  const SecretBytes hash = IteratedPasswordHash(EVP_sha1(), salt, PasswordUtf16("Secret-1"), 5);
  const Bytes expected = {0x6f, 0xe7, 0x72, 0x81, 0x81, 0x59, 0xe8, 0xe4, 0x45, 0x02,
                          0x46, 0xf6, 0x15, 0x0c, 0x38, 0x9b, 0x85, 0xf5, 0xa7, 0xc4};
  EXPECT_EQ(AsBytes(hash), expected);
}

TEST(FitToSize, CutsOrPadsWith0x36) {
  const Bytes data = {1, 2, 3};
  EXPECT_EQ(AsBytes(FitToSize(data, 2)), (Bytes{1, 2}));
  EXPECT_EQ(AsBytes(FitToSize(data, 5)), (Bytes{1, 2, 3, 0x36, 0x36}));
}

TEST(Base64, DecodesWithAndWithoutPadding) {
  for (const Bytes& data : {Bytes{}, Bytes{0xFF}, Bytes{1, 2}, Bytes{1, 2, 3}, Bytes{0, 0, 0, 0}}) {
    Bytes back;
    ASSERT_TRUE(Base64Decode(Base64Encode(data), back));
    EXPECT_EQ(back, data);
  }
  Bytes out;
  EXPECT_FALSE(Base64Decode("abc", out));
  EXPECT_FALSE(Base64Decode("ab!d", out));
}

}  // namespace
}  // namespace plenwick::wordml::crypto
