#pragma once
// A minimal RTF reader for tests: gives back the paragraphs a rich-text reader would
// show, and the font table, from RTF that uses groups, control words, \'hh and \uN.

#include <string>
#include <vector>

namespace plenwick::testing {

struct RtfContent {
  std::vector<std::string> paragraphs;  // UTF-8
  std::vector<std::string> fonts;       // font table names, in order
  bool wellFormed = false;              // starts with {\rtf1 and braces balance
};

RtfContent ReadRtf(const std::string& rtf);

}  // namespace plenwick::testing
