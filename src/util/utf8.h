#pragma once
// UTF-8 in one place, on the utfcpp library: checking, counting, decoding and encoding.
// Callers differ in what malformed input must become (an error, U+FFFD per byte, U+FFFD per
// broken sequence, or characters a strict decoder refuses), so each kind of handling has a
// function of its own and no caller decodes by hand. Standard C++ only: the layers below
// the window are built for Windows too.

#include <utf8.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace plenwick::util {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// A byte that continues a multi-byte sequence (10xxxxxx).
constexpr bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The characters of `text`, counted as the bytes that do not continue a sequence: exact for
// valid UTF-8; a stray byte counts as a character of its own.
size_t CharacterCount(std::string_view text);

// The start of `text` that holds its first `count` characters, counted as CharacterCount
// counts them (all of `text` when it holds fewer).
std::string_view LeadingCharacters(std::string_view text, size_t count);

// How many bytes the character at text[at] takes as its lead byte announces; 1 for a byte
// that cannot lead a sequence and for a sequence that the end of `text` cuts short. The
// continuation bytes are not looked at.
size_t SequenceLengthAt(std::string_view text, size_t at);

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF, nothing cut short.
bool IsValidUtf8(std::string_view text);
// The length of the longest start of `text` that is strict UTF-8.
size_t ValidUtf8Length(std::string_view text);

// What a strict decoder skips at a malformed sequence, for which it gives one U+FFFD.
enum class Malformed {
  kOneByte,    // the byte that starts it: what follows is decoded afresh
  kBytesRead,  // the lead byte and the continuation bytes read before the sequence failed
               // (all of them when it failed only on its value); the lead byte alone when
               // the end of the text cuts the sequence short
};

// The bytes Malformed skips at the start of `text`, which is not valid UTF-8 there.
size_t MalformedLength(std::string_view text, Malformed skip);

// Calls visit(char32_t) for every character of `text`, decoded strictly; each malformed
// sequence is one U+FFFD and is skipped as `skip` says. Allocates nothing, so it suits
// passwords.
template <typename Visit>
void ForEachCharacter(std::string_view text, Malformed skip, Visit&& visit) {
  const char* it = text.data();
  const char* const end = it + text.size();
  while (it != end) {
    const char* const bad = ::utf8::find_invalid(it, end);
    while (it != bad) visit(static_cast<char32_t>(::utf8::unchecked::next(it)));
    if (it == end) return;
    visit(kReplacementCharacter);
    it += MalformedLength(std::string_view(it, static_cast<size_t>(end - it)), skip);
  }
}

// Decodes checking only the byte structure (a lead byte followed by as many continuation
// bytes as it announces); a byte that breaks it becomes U+FFFD and decoding goes on at the
// next byte. Overlong forms, surrogates and values past U+10FFFF are decoded as written,
// so text read from a document comes back unchanged through Utf32ToUtf8.
std::u32string Utf8ToUtf32(std::string_view utf8);

// Encodes every value as written, surrogates and values past U+10FFFF included (the
// inverse of Utf8ToUtf32).
inline void AppendUtf8(std::string& out, char32_t c) {
  ::utf8::unchecked::append(static_cast<::utf8::uint32_t>(c), std::back_inserter(out));
}
std::string Utf32ToUtf8(std::u32string_view text);

// The UTF-16 code units of a character: a surrogate pair past U+FFFF, else one unit.
struct Utf16Units {
  char16_t unit[2] = {};
  int count = 0;
};
constexpr Utf16Units ToUtf16(char32_t c) {
  if (c < 0x10000) return {{static_cast<char16_t>(c), 0}, 1};
  const char32_t v = c - 0x10000;
  return {{static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))}, 2};
}

}  // namespace plenwick::util
