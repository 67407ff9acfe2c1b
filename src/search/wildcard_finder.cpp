#include "search/wildcard_finder.h"

#include <re2/re2.h>

#include <algorithm>

#include "util/utf8.h"

namespace plenwick::search {

namespace {

// Letters, marks, digits and the underscore, as the expression's word class has them.
bool IsWordChar(char32_t c) {
  if (c == U'_' || (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') ||
      (c >= U'A' && c <= U'Z')) {
    return true;
  }
  if (c < 0x80) return false;
  // Outside ASCII, let RE2 decide with the same class, so that the check and the
  // expression never disagree.
  static const RE2 word("[\\p{L}\\p{M}\\p{N}_]");
  std::string s;
  util::AppendUtf8(s, c);
  return RE2::FullMatch(s, word);
}

char32_t Searchable(char32_t c) {
  return (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF || c == kSubjectEdge ? 0xFFFD : c;
}

}  // namespace

WildcardSubject::WildcardSubject(std::u32string_view text) : text_(text) {
  utf8_.reserve(text.size() + 8);
  offsets_.reserve(text.size() + 3);
  offsets_.push_back(0);
  util::AppendUtf8(utf8_, kSubjectEdge);
  for (char32_t c : text) {
    offsets_.push_back(utf8_.size());
    util::AppendUtf8(utf8_, Searchable(c));
  }
  offsets_.push_back(utf8_.size());
  util::AppendUtf8(utf8_, kSubjectEdge);
  offsets_.push_back(utf8_.size());
}

size_t WildcardSubject::CharAt(size_t byte) const {
  return static_cast<size_t>(std::lower_bound(offsets_.begin(), offsets_.end(), byte) -
                             offsets_.begin());
}

WildcardFinder::WildcardFinder(std::string_view findText)
    : translation_(ToRe2(ParseWildcards(findText))) {
  RE2::Options options;
  options.set_encoding(RE2::Options::EncodingUTF8);
  options.set_case_sensitive(true);
  options.set_log_errors(false);
  options.set_longest_match(false);
  re_ = std::make_unique<RE2>(translation_.regex, options);
  if (!re_->ok()) throw WildcardError(kTooComplexMessage);
}

WildcardFinder::~WildcardFinder() = default;

std::optional<WildcardMatch> WildcardFinder::Find(const WildcardSubject& subject,
                                                  size_t from) const {
  const size_t n = subject.size();
  const size_t before = translation_.consumesBefore ? 1 : 0;
  const size_t after = translation_.consumesAfter ? 1 : 0;
  const int groups = translation_.groups;
  re2::StringPiece found[10];
  const re2::StringPiece all(subject.utf8_);
  // Framed position k is character k - 1 of the text.
  size_t at = from + 1 - before;
  while (at <= n + 1) {
    if (!re_->Match(all, subject.offsets_[at], all.size(), RE2::UNANCHORED, found, 1 + groups)) {
      return std::nullopt;
    }
    const size_t begin = subject.CharAt(static_cast<size_t>(found[0].data() - all.data()));
    const size_t finish =
        subject.CharAt(static_cast<size_t>(found[0].data() + found[0].size() - all.data()));
    WildcardMatch m;
    // Only the consumed characters can stand on the frame, so these stay inside the text.
    const bool inside = begin + before >= 1 && finish >= after + 1;
    m.start = inside ? begin + before - 1 : 0;
    m.end = inside ? finish - after - 1 : 0;
    // The character after "<" must begin a word and the one before ">" end one.
    const bool ok = inside && m.end > m.start && m.end <= n &&
                    (!before || IsWordChar(subject.text_[m.start])) &&
                    (!after || IsWordChar(subject.text_[m.end - 1]));
    if (ok) {
      for (int g = 1; g <= groups; ++g) {
        if (!found[g].data()) {
          m.groups[g] = {std::u32string_view::npos, std::u32string_view::npos};
          continue;
        }
        const size_t b = static_cast<size_t>(found[g].data() - all.data());
        m.groups[g] = {subject.CharAt(b) - 1, subject.CharAt(b + found[g].size()) - 1};
      }
      return m;
    }
    at = begin + 1;
  }
  return std::nullopt;
}

}  // namespace plenwick::search
