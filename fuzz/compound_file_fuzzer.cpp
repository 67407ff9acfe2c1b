// The compound-file reader and decryption: classification, stream reads, and decrypting an
// encrypted package with a password.
//
// The password is picked by the input's last byte (padding of the last sector in a real
// compound file), so that each encrypted seed carries its own.

#include <string>

#include "fuzz_support.h"
#include "wordml/crypto/compound_file.h"
#include "wordml/crypto/encrypted_package.h"

using namespace plenwick::wordml::crypto;
using plenwick::fuzz::AsText;

namespace {

const char* const kPasswords[] = {"Password1234_", "password", "pass", "solrcell", "tika",
                                  "VelvetSweatshop", ""};
constexpr size_t kPasswordCount = sizeof kPasswords / sizeof kPasswords[0];

const char* const kStreams[] = {
    "EncryptionInfo", "EncryptedPackage", "WordDocument", "1Table", "0Table", "Data",
    "\x06" "DataSpaces/Version", "\x06" "DataSpaces/DataSpaceMap",
    "\x06" "DataSpaces/TransformInfo/StrongEncryptionTransform/\x06Primary",
    "\x05SummaryInformation", "ObjectPool", "Macros/VBA/dir",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = AsText(data, size);
  const CompoundKind kind = ClassifyCompoundFile(bytes);
  IsEncryptedLegacyWordDocument(bytes);

  try {
    CompoundFileReader reader(bytes);
    for (const char* name : kStreams) {
      const bool has = reader.HasStream(name);
      if (auto start = reader.ReadStreamStart(name, 64)) PLENWICK_FUZZ_CHECK(start->size() <= 64);
      try {
        if (auto whole = reader.ReadStream(name, 1 << 20)) {
          PLENWICK_FUZZ_CHECK(has);
          PLENWICK_FUZZ_CHECK(whole->size() <= (1 << 20));
        }
      } catch (const EncryptionError&) {
      }
    }
  } catch (const EncryptionError&) {
  }

  if (kind == CompoundKind::EncryptedPackage && size > 0) {
    const char* password = kPasswords[data[size - 1] % kPasswordCount];
    try {
      DecryptPackage(bytes, password);
    } catch (const PasswordError&) {
    } catch (const EncryptionError&) {
    }
  }
  return 0;
}
