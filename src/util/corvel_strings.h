#pragma once
// Column alignment for plain-text reports: brings "left<sep>rest" lines into two columns
// joined by a leader of fill characters.

#include <cstdint>
#include <string>
#include <vector>

namespace plenwick::util {

class TCorvelStrings {
 public:
  // Aligns every line of `Lines` that contains `Separator` (its first occurrence): the
  // trimmed text before it, then `Fill` repeated, then the trimmed text from the
  // separator on. The widest left part gets `Extra` + 1 fills, every other part as many
  // more as it is narrower. Lines without the separator are left alone; trimming removes
  // characters below 33. Lengths count characters (UTF-8 code points). Returns the width
  // of the widest left part, 0 when `Lines` is null. An empty separator occurs nowhere.
  int32_t AlignColumns(std::vector<std::string>* Lines, const std::string& Fill,
                       const std::string& Separator, int32_t Extra) const;
};

// The program's one shared instance, made on the first call (the program makes it at
// start, before its windows) and released when the program ends. The class keeps no
// state, so any instance aligns alike.
const TCorvelStrings& SharedCorvelStrings();

// `text` without leading and trailing characters whose code is below 33.
std::string TrimControls(const std::string& text);

}  // namespace plenwick::util
