#include "util/utf8.h"

namespace plenwick::util {

namespace {

// The length a lead byte announces; 0 for a byte that cannot lead a sequence.
size_t AnnouncedLength(char lead) {
  const auto b = static_cast<unsigned char>(lead);
  return b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
}

// Continuation bytes that directly follow text[0], at most `most`.
size_t ContinuationsAfterLead(std::string_view text, size_t most) {
  size_t n = 0;
  while (n < most && 1 + n < text.size() && IsContinuationByte(text[1 + n])) ++n;
  return n;
}

}  // namespace

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (const char c : text) count += IsContinuationByte(c) ? 0 : 1;
  return count;
}

std::string_view LeadingCharacters(std::string_view text, size_t count) {
  size_t end = 0;
  for (size_t seen = 0; end < text.size(); ++end) {
    if (!IsContinuationByte(text[end]) && seen++ == count) break;
  }
  return text.substr(0, end);
}

size_t SequenceLengthAt(std::string_view text, size_t at) {
  const size_t length = AnnouncedLength(text[at]);
  return length > 0 && at + length <= text.size() ? length : 1;
}

bool IsValidUtf8(std::string_view text) { return ValidUtf8Length(text) == text.size(); }

size_t ValidUtf8Length(std::string_view text) {
  const char* const begin = text.data();
  return static_cast<size_t>(::utf8::find_invalid(begin, begin + text.size()) - begin);
}

size_t MalformedLength(std::string_view text, Malformed skip) {
  const size_t length = AnnouncedLength(text[0]);
  if (skip == Malformed::kOneByte || length == 0 || length > text.size()) return 1;
  return 1 + ContinuationsAfterLead(text, length - 1);
}

std::u32string Utf8ToUtf32(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  const char* it = utf8.data();
  const char* const end = it + utf8.size();
  while (it != end) {
    const std::string_view rest(it, static_cast<size_t>(end - it));
    const size_t length = AnnouncedLength(rest[0]);
    if (length > 0 && length <= rest.size() && ContinuationsAfterLead(rest, length - 1) == length - 1) {
      out.push_back(static_cast<char32_t>(::utf8::unchecked::next(it)));
    } else {
      out.push_back(kReplacementCharacter);
      ++it;
    }
  }
  return out;
}

std::string Utf32ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) AppendUtf8(out, c);
  return out;
}

}  // namespace plenwick::util
