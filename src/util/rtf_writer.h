#pragma once
// A small RTF writer for plain-text reports: one font, one paragraph per line.

#include <string>
#include <vector>

namespace plenwick::util {

struct RtfFont {
  std::string name = "Courier New";
  int halfPoints = 16;  // RTF sizes are in half points
};

// An RTF document holding `lines` (UTF-8) as paragraphs in `font`. Characters outside
// ASCII are written as \uN? escapes (two for characters beyond the 16-bit plane), so
// the file is plain ASCII; malformed UTF-8 becomes U+FFFD.
std::string RtfFromLines(const std::vector<std::string>& lines, const RtfFont& font = {});

// The name a report chosen as `chosen` is saved under: ".rtf" is appended unless the
// extension (from the last "." after the last "/", "\" or ":") is ".rtf" in any case.
std::string RtfFileNameFor(const std::string& chosen);

}  // namespace plenwick::util
