#include "util/rtf_writer.h"

#include <cstdint>
#include <cstdio>

namespace plenwick::util {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` and advances `i`; malformed input yields U+FFFD and
// skips one byte.
char32_t NextCodePoint(const std::string& text, size_t& i) {
  const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + extra >= text.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += extra + 1;
  return cp;
}

// \uN takes a signed 16-bit number; "?" is what readers without Unicode show.
void AppendUnicode(std::string& out, char32_t unit) {
  out += "\\u" + std::to_string(static_cast<int16_t>(static_cast<uint16_t>(unit))) + "?";
}

void AppendText(std::string& out, const std::string& line) {
  for (size_t i = 0; i < line.size();) {
    const char32_t cp = NextCodePoint(line, i);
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
    } else if (cp < 0x10000) {
      AppendUnicode(out, cp);
    } else {
      const char32_t v = cp - 0x10000;
      AppendUnicode(out, 0xD800 + (v >> 10));
      AppendUnicode(out, 0xDC00 + (v & 0x3FF));
    }
  }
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
