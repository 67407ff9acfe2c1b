#pragma once
// Word's wildcard search over a story's text, by RE2: linear in the text whatever the
// pattern, so no pattern or document can make a run hang. The pattern is translated and
// compiled once and then used for every story of every document.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "search/word_wildcards.h"

namespace re2 {
class RE2;
}

namespace plenwick::search {

// A text prepared for searching: UTF-8 framed by kSubjectEdge, and where each character
// starts. Characters that are not Unicode scalar values are searched as U+FFFD.
class WildcardSubject {
 public:
  explicit WildcardSubject(std::u32string_view text);
  size_t size() const { return text_.size(); }

 private:
  friend class WildcardFinder;
  std::u32string_view text_;
  std::string utf8_;
  std::vector<size_t> offsets_;  // byte offset of framed character k; one past the end too
  size_t CharAt(size_t byte) const;
};

struct WildcardMatch {
  size_t start = 0, end = 0;  // characters [start, end) of the text
  // Groups 1..9 as character ranges; a group that took no part is {npos, npos}.
  std::array<std::pair<size_t, size_t>, 10> groups{};
};

class WildcardFinder {
 public:
  // Throws WildcardError with Word's message for a pattern Word refuses.
  explicit WildcardFinder(std::string_view findText);
  ~WildcardFinder();
  WildcardFinder(const WildcardFinder&) = delete;
  WildcardFinder& operator=(const WildcardFinder&) = delete;

  int groups() const { return translation_.groups; }
  const std::string& regex() const { return translation_.regex; }

  // The first non-empty match that starts at or after character `from`.
  std::optional<WildcardMatch> Find(const WildcardSubject& subject, size_t from) const;

 private:
  Re2Translation translation_;
  std::unique_ptr<re2::RE2> re_;
};

}  // namespace plenwick::search
