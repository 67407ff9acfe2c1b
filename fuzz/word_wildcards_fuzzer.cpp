// Find What and Replace With texts come from task files and the window: any bytes must be
// refused with a message or give a finder that searches without crashing. The input is
// the pattern, an optional replacement after the first NUL, and a text to search after
// the second.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "search/wildcard_finder.h"
#include "search/word_wildcards.h"
#include "util/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plenwick::search;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t cut1 = bytes.find('\0');
  const std::string_view pattern = bytes.substr(0, cut1);
  std::string_view replacement, text;
  if (cut1 != std::string_view::npos) {
    const std::string_view rest = bytes.substr(cut1 + 1);
    const size_t cut2 = rest.find('\0');
    replacement = rest.substr(0, cut2);
    if (cut2 != std::string_view::npos) text = rest.substr(cut2 + 1);
  }
  try {
    const WildcardPattern parsed = ParseWildcards(pattern);
    try {
      (void)ToIcu(parsed);
    } catch (const WildcardError&) {
    }
    try {
      (void)ParseWildcardReplacement(replacement, parsed.groups);
    } catch (const WildcardError&) {
    }
    const WildcardFinder finder(pattern);
    const std::u32string t = plenwick::util::Utf8ToUtf32(text);
    const WildcardSubject subject(t);
    size_t at = 0;
    while (auto m = finder.Find(subject, at)) {
      // Matches are non-empty, inside the text, in order, with groups inside the match.
      if (m->start < at || m->end <= m->start || m->end > t.size()) std::abort();
      for (int g = 1; g <= finder.groups(); ++g) {
        const auto [b, e] = m->groups[static_cast<size_t>(g)];
        if (b == std::u32string_view::npos) continue;
        if (b < m->start || e > m->end || e < b) std::abort();
      }
      at = m->end;
    }
  } catch (const WildcardError& e) {
    if (std::string_view(e.what()).empty()) std::abort();
  }
  return 0;
}
