#include "util/rtf_writer.h"

#include <cstdint>
#include <cstdio>

#include "util/utf8.h"

namespace plenwick::util {

namespace {

// \uN takes a signed 16-bit number; "?" is what readers without Unicode show.
void AppendUnicode(std::string& out, char32_t unit) {
  out += "\\u" + std::to_string(static_cast<int16_t>(static_cast<uint16_t>(unit))) + "?";
}

void AppendText(std::string& out, const std::string& line) {
  ForEachCharacter(line, Malformed::kOneByte, [&out](char32_t cp) {
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp == '\t') {
      out += "\\tab ";
    } else if (cp < 0x20 || cp == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned>(cp));
      out += hex;
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      const Utf16Units utf16 = ToUtf16(cp);
      for (int k = 0; k < utf16.count; ++k) AppendUnicode(out, utf16.unit[k]);
    }
  });
}

}  // namespace

std::string RtfFromLines(const std::vector<std::string>& lines, const RtfFont& font) {
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1";
  out += "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 ";
  AppendText(out, font.name);
  out += ";}}\n";
  // Every control word ends in a blank: some readers drop line breaks before parsing,
  // which would join a control word to digits that follow it.
  out += "\\pard\\plain\\f0\\fs" + std::to_string(font.halfPoints) + " \n";
  // Paragraph marks go between lines: a mark after the last would add an empty paragraph.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "\\par \n";
    AppendText(out, lines[i]);
  }
  out += "}\n";
  return out;
}

std::string RtfFileNameFor(const std::string& chosen) {
  const auto nameStart = chosen.find_last_of("/\\:");
  const auto dot = chosen.rfind('.');
  std::string extension;
  if (dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart)) {
    extension = chosen.substr(dot);
  }
  for (auto& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension == ".rtf" ? chosen : chosen + ".rtf";
}

}  // namespace plenwick::util
