#include "wordml/crypto/encrypted_package.h"

#include <optional>

#include "wordml/crypto/agile_encryption.h"
#include "wordml/crypto/compound_file.h"
#include "wordml/crypto/crypto_messages.h"
#include "wordml/crypto/data_spaces.h"
#include "wordml/crypto/standard_encryption.h"

namespace plenwick::wordml::crypto {

namespace {

const char kEncryptionInfo[] = "EncryptionInfo";
const char kEncryptedPackage[] = "EncryptedPackage";
const char kWordDocument[] = "WordDocument";

// The encryption flags of a Word binary document's file information block.
struct LegacyProtection {
  bool encrypted = false;
  bool obfuscated = false;
};

std::optional<LegacyProtection> ReadLegacyProtection(const CompoundFileReader& reader) {
  const std::optional<Bytes> fib = reader.ReadStreamStart(kWordDocument, 12);
  if (!fib || fib->size() < 12 || ReadLe16(fib->data()) != 0xA5EC) return std::nullopt;
  const std::uint16_t flags = ReadLe16(fib->data() + 10);
  return LegacyProtection{(flags & 0x0100) != 0, (flags & 0x8000) != 0};
}

[[noreturn]] void RefuseWithoutPackage(const CompoundFileReader& reader) {
  if (reader.HasStream(kWordDocument)) {
    const std::optional<LegacyProtection> p = ReadLegacyProtection(reader);
    if (p && p->encrypted) {
      throw EncryptionError(messages::NotSupported(p->obfuscated ? "Word 97-2003 XOR obfuscation"
                                                                 : "Word 97-2003 RC4 encryption"));
    }
    throw EncryptionError("The document is a Word 97-2003 document, not an encrypted package.");
  }
  throw EncryptionError("The file holds no encrypted document package.");
}

// The kind of the compound file `open` opens; a damaged one is still some other compound
// file to the caller.
template <typename Open>
CompoundKind Classify(Open open) {
  try {
    const CompoundFileReader reader = open();
    if (reader.HasStream(kEncryptionInfo) && reader.HasStream(kEncryptedPackage)) {
      return CompoundKind::EncryptedPackage;
    }
    if (reader.HasStream(kWordDocument)) return CompoundKind::LegacyWordDocument;
  } catch (...) {
  }
  return CompoundKind::Other;
}

}  // namespace

CompoundKind ClassifyCompoundFile(std::string_view bytes) {
  if (!HasCompoundSignature(bytes)) return CompoundKind::NotCompound;
  return Classify([bytes] { return CompoundFileReader(bytes); });
}

CompoundKind ClassifyCompoundFileAt(const std::string& path) {
  return Classify([&path] { return CompoundFileReader::OpenFile(path); });
}

bool IsEncryptedLegacyWordDocument(std::string_view bytes) {
  if (!HasCompoundSignature(bytes)) return false;
  try {
    const CompoundFileReader reader(bytes);
    const std::optional<LegacyProtection> p = ReadLegacyProtection(reader);
    return p && p->encrypted;
  } catch (...) {
    return false;
  }
}

std::string DecryptPackage(std::string_view compoundFile, std::string_view password) {
  const CompoundFileReader reader(compoundFile);
  // No stream can be longer than the file that holds it.
  const std::optional<Bytes> info = reader.ReadStream(kEncryptionInfo, compoundFile.size());
  if (!info || !reader.HasStream(kEncryptedPackage)) RefuseWithoutPackage(reader);
  if (info->size() < 8)
    throw EncryptionError(messages::Damaged("its encryption header is cut short"));
  const std::uint16_t major = ReadLe16(info->data());
  const std::uint16_t minor = ReadLe16(info->data() + 2);

  const bool agile = major == 4 && minor == 4;
  const bool standard = (major == 2 || major == 3 || major == 4) && minor == 2;
  if (major >= 3 && major <= 4 && minor == 3) {
    throw EncryptionError(messages::NotSupported("extensible encryption"));
  }
  if (!agile && !standard) {
    throw EncryptionError(messages::NotSupported(
        "an encryption of version " + std::to_string(major) + "." + std::to_string(minor)));
  }
  const std::optional<Bytes> package = reader.ReadStream(kEncryptedPackage, compoundFile.size());
  return agile ? DecryptAgile(ByteSpan(*info).From(8), *package, password)
               : DecryptStandard(*info, *package, password);
}

std::string EncryptPackage(std::string_view zipPackage, std::string_view password) {
  if (password.empty()) throw EncryptionError(messages::kEmptyPasswordForSave);
  AgileOutput encrypted = EncryptAgile(zipPackage, password);
  std::vector<CompoundStream> streams = DataSpacesStreams();
  streams.push_back({kEncryptionInfo, std::move(encrypted.encryptionInfo)});
  streams.push_back({kEncryptedPackage, std::move(encrypted.encryptedPackage)});
  return WriteCompoundFile(streams);
}

}  // namespace plenwick::wordml::crypto
