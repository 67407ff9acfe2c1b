#include "util/corvel_strings.h"

#include <algorithm>

#include "util/utf8.h"

namespace plenwick::util {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) < 33; }

int32_t Width(const std::string& text) { return static_cast<int32_t>(CharacterCount(text)); }

}  // namespace

const TCorvelStrings& SharedCorvelStrings() {
  static const TCorvelStrings shared;
  return shared;
}

std::string TrimControls(const std::string& text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
  return first < last ? std::string(first, last) : std::string();
}

int32_t TCorvelStrings::AlignColumns(std::vector<std::string>* Lines, const std::string& Fill,
                                     const std::string& Separator, int32_t Extra) const {
  if (Lines == nullptr) return 0;
  const auto separatorAt = [&Separator](const std::string& line) {
    return Separator.empty() ? std::string::npos : line.find(Separator);
  };

  int32_t widest = 0;
  for (const auto& line : *Lines) {
    const auto at = separatorAt(line);
    if (at == std::string::npos) continue;
    widest = std::max(widest, Width(TrimControls(line.substr(0, at))));
  }

  for (auto& line : *Lines) {
    const auto at = separatorAt(line);
    if (at == std::string::npos) continue;
    const std::string left = TrimControls(line.substr(0, at));
    const std::string rest = TrimControls(line.substr(at));
    // 64-bit so that an extreme Extra cannot overflow into a bogus count.
    const int64_t n = int64_t{widest} + Extra - Width(left);
    std::string leader;
    if (n >= 0) {
      leader.reserve(Fill.size() * static_cast<size_t>(n + 1));
      for (int64_t i = 0; i <= n; ++i) leader += Fill;
    }
    line = left + leader + rest;
  }
  return widest;
}

}  // namespace plenwick::util
