// Word's owner files ("~$name.docx") are read from whatever stands beside a document: any
// bytes must give a user name (or none) that is valid UTF-8 without control characters,
// and any document name must give owner-file names that begin with "~$".

#include <string>

#include "fuzz_support.h"
#include "util/owner_file.h"

namespace {

bool ValidUtf8WithoutControls(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    if (length == 1 && (lead < 0x20 || lead == 0x7F)) return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = plenwick::fuzz::AsText(data, size);
  const std::string user = plenwick::util::OwnerUserName(bytes);
  PLENWICK_FUZZ_CHECK(ValidUtf8WithoutControls(user));
  PLENWICK_FUZZ_CHECK(user.empty() || (user.front() != ' ' && user.back() != ' '));
  // 52 characters of at most four bytes each.
  PLENWICK_FUZZ_CHECK(user.size() <= 52 * 4);
  for (const std::string& name : plenwick::util::OwnerFileNamesFor(bytes)) {
    PLENWICK_FUZZ_CHECK(plenwick::util::IsOwnerFileName(name));
    PLENWICK_FUZZ_CHECK(name.size() <= bytes.size() + 2);
  }
  return 0;
}
