#include "util/owner_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "util/file_paths.h"
#include "util/utf8.h"

namespace plenwick::util {

namespace {

// Word writes at most this many characters of a user name.
constexpr size_t kMaxUserName = 52;
constexpr size_t kUtf16Offset = 54;
// Word's owner files are 162 bytes; anything past this is not read.
constexpr size_t kMostRead = 256;

// Control characters (C0, DEL, C1), line and paragraph separators and the bidirectional
// overrides would let a file name lines or reorder the text it is shown in.
bool Unprintable(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

void AppendPrintable(std::string& out, char32_t c) {
  if (!Unprintable(c)) AppendUtf8(out, c);
}

// Blanks at either end are no part of a name.
std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

unsigned Byte(std::string_view bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }

std::string Utf16Name(std::string_view bytes) {
  if (bytes.size() < kUtf16Offset + 2) return {};
  const size_t length = Byte(bytes, kUtf16Offset) | (Byte(bytes, kUtf16Offset + 1) << 8);
  if (length == 0 || length > kMaxUserName || kUtf16Offset + 2 + 2 * length > bytes.size()) return {};
  std::string name;
  for (size_t i = 0; i < length; ++i) {
    const size_t at = kUtf16Offset + 2 + 2 * i;
    char32_t unit = Byte(bytes, at) | (Byte(bytes, at + 1) << 8);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length) {
      const char32_t low = Byte(bytes, at + 2) | (Byte(bytes, at + 3) << 8);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) unit = kReplacementCharacter;  // half a pair
    AppendPrintable(name, unit);
  }
  return Trimmed(std::move(name));
}

// Windows-1252 where it differs from Latin-1 (0 for the five unassigned bytes).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string EightBitName(std::string_view bytes) {
  if (bytes.empty()) return {};
  const size_t length = Byte(bytes, 0);
  if (length == 0 || length > kMaxUserName || 1 + length > bytes.size()) return {};
  std::string name;
  for (size_t i = 1; i <= length; ++i) {
    const unsigned b = Byte(bytes, i);
    char32_t c = b;
    if (b >= 0x80 && b < 0xA0) c = kCp1252High[b - 0x80] ? kCp1252High[b - 0x80] : kReplacementCharacter;
    AppendPrintable(name, c);
  }
  return Trimmed(std::move(name));
}

}  // namespace

bool IsOwnerFileName(std::string_view name) { return name.size() >= 2 && name.substr(0, 2) == "~$"; }

std::vector<std::string> OwnerFileNamesFor(std::string_view documentName) {
  const size_t dot = documentName.rfind('.');
  const std::string_view stem = dot == std::string_view::npos ? documentName : documentName.substr(0, dot);
  const size_t length = CharacterCount(stem);
  std::vector<size_t> cuts;
  if (length >= 8) {
    cuts = {2};
  } else if (length == 7) {
    cuts = {1, 2};
  } else {
    cuts = {0};
  }
  std::vector<std::string> names;
  for (const size_t cut : cuts) {
    names.push_back("~$" + std::string(documentName.substr(LeadingCharacters(documentName, cut).size())));
  }
  return names;
}

std::string OwnerUserName(std::string_view bytes) {
  std::string name = Utf16Name(bytes);
  return name.empty() ? EightBitName(bytes) : name;
}

std::optional<OwnerFile> FindOwnerFile(const std::string& documentPath) {
  const std::string name = FileNameOf(documentPath);
  const std::string folder = documentPath.substr(0, documentPath.size() - name.size());
  for (const std::string& ownerName : OwnerFileNamesFor(name)) {
    const std::string path = folder + ownerName;
    std::error_code ec;
    const auto native = PathFromUtf8(path);
    if (!std::filesystem::is_regular_file(native, ec)) continue;
    std::string bytes(kMostRead, '\0');
    std::ifstream in(native, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    // An owner file that cannot be read still says the document is open.
    return OwnerFile{path, OwnerUserName(bytes)};
  }
  return std::nullopt;
}

}  // namespace plenwick::util
