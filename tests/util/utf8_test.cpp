// The one UTF-8 codec: what each way of decoding makes of malformed input is part of its
// contract (passwords, counts, reports and documents depend on it), so every case is
// checked against every decoder.

#include "util/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace plenwick::util {
namespace {

TEST(Utf8, DecodersTreatMalformedInputEachTheirWay) {
  struct Case {
    const char* what;
    std::string utf8;
    bool valid;
    std::u32string oneByte;    // strict, U+FFFD per byte that starts a broken sequence
    std::u32string bytesRead;  // strict, U+FFFD per broken sequence as far as it was read
    std::u32string structure;  // the byte structure checked only
  };
  const Case cases[] = {
      {"empty", "", true, U"", U"", U""},
      {"ascii", "Ab1", true, U"Ab1", U"Ab1", U"Ab1"},
      {"two bytes", "a\xC3\xA9" "b", true, U"a\u00E9b", U"a\u00E9b", U"a\u00E9b"},
      {"three bytes", "\xE2\x82\xAC", true, U"\u20AC", U"\u20AC", U"\u20AC"},
      {"four bytes", "\xF0\x9F\x98\x80", true, U"\U0001F600", U"\U0001F600", U"\U0001F600"},
      {"stray continuation byte", "a\x80", false, U"a\uFFFD", U"a\uFFFD", U"a\uFFFD"},
      {"byte that never leads", "\xFF" "b", false, U"\uFFFD" "b", U"\uFFFD" "b", U"\uFFFD" "b"},
      {"cut short by the end", "\xE4\xB8", false, U"\uFFFD\uFFFD", U"\uFFFD\uFFFD",
       U"\uFFFD\uFFFD"},
      {"broken by a plain byte", "\xE4\xB8(x", false, U"\uFFFD\uFFFD(x", U"\uFFFD(x",
       U"\uFFFD\uFFFD(x"},
      {"lead byte then a plain byte", "\xC3(x", false, U"\uFFFD(x", U"\uFFFD(x", U"\uFFFD(x"},
      {"overlong form", "\xC0\xAF", false, U"\uFFFD\uFFFD", U"\uFFFD", U"/"},
      {"encoded surrogate", "\xED\xA0\x80", false, U"\uFFFD\uFFFD\uFFFD", U"\uFFFD",
       std::u32string(1, char32_t{0xD800})},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false, U"\uFFFD\uFFFD\uFFFD\uFFFD", U"\uFFFD",
       std::u32string(1, char32_t{0x110000})},
  };
  const auto strict = [](std::string_view text, Malformed skip) {
    std::u32string out;
    ForEachCharacter(text, skip, [&out](char32_t c) { out.push_back(c); });
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsValidUtf8(c.utf8), c.valid);
    EXPECT_EQ(strict(c.utf8, Malformed::kOneByte), c.oneByte);
    EXPECT_EQ(strict(c.utf8, Malformed::kBytesRead), c.bytesRead);
    EXPECT_EQ(Utf8ToUtf32(c.utf8), c.structure);
  }
}

TEST(Utf8, ValidLengthStopsAtTheFirstMalformedByte) {
  EXPECT_EQ(ValidUtf8Length("ab\xC3\xA9" "c"), 5u);
  EXPECT_EQ(ValidUtf8Length("ab\xC3\xA9\xC3" "c"), 4u);
  EXPECT_EQ(ValidUtf8Length("\xED\xA0\x80"), 0u);
}

TEST(Utf8, EncodingWritesEveryValueAsGiven) {
  const std::u32string decoded = U"a\u00E9\u20AC\U0001F600";
  EXPECT_EQ(Utf32ToUtf8(decoded), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  // What the structure-only decoder lets through comes back byte for byte.
  for (const std::string text : {"\xED\xA0\x80\xED\xB0\x80", "\xF4\x90\x80\x80"}) {
    EXPECT_EQ(Utf32ToUtf8(Utf8ToUtf32(text)), text);
  }
  std::string out = "x";
  AppendUtf8(out, 0x7FF);
  AppendUtf8(out, 0x800);
  EXPECT_EQ(out, "x\xDF\xBF\xE0\xA0\x80");
}

TEST(Utf8, CountsCharactersByTheirLeadBytes) {
  struct Case {
    std::string text;
    size_t characters;
    std::string firstTwo;
  };
  const Case cases[] = {
      {"", 0, ""},
      {"abc", 3, "ab"},
      {"\xC3\xA9t\xC3\xA9", 3, "\xC3\xA9t"},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80x", 3, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
      {"\xFF\xFE", 2, "\xFF\xFE"},       // bytes that never lead count one each
      {"a\x80\x80" "b", 2, "a\x80\x80" "b"},  // continuation bytes count for nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CharacterCount(c.text), c.characters);
    EXPECT_EQ(LeadingCharacters(c.text, 2), c.firstTwo);
  }
}

TEST(Utf8, SequenceLengthFollowsTheLeadByteWithinTheText) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x80\xE2\x82";
  const struct {
    size_t at, length;
  } cases[] = {{0, 1}, {1, 2}, {3, 3}, {6, 4},
               {10, 1},   // a stray continuation byte
               {11, 1},   // a lead byte whose sequence the end cuts short
               {12, 1}};
  for (const auto& c : cases) EXPECT_EQ(SequenceLengthAt(text, c.at), c.length) << c.at;
}

TEST(Utf8, Utf16UnitsSplitPastTheBasicPlane) {
  constexpr Utf16Units e = ToUtf16(0xE9);
  static_assert(e.count == 1 && e.unit[0] == 0xE9);
  constexpr Utf16Units smile = ToUtf16(0x1F600);
  static_assert(smile.count == 2 && smile.unit[0] == 0xD83D && smile.unit[1] == 0xDE00);
  constexpr Utf16Units last = ToUtf16(0x10FFFF);
  static_assert(last.count == 2 && last.unit[0] == 0xDBFF && last.unit[1] == 0xDFFF);
  EXPECT_EQ(ToUtf16(0xFFFF).count, 1);
}

}  // namespace
}  // namespace plenwick::util
