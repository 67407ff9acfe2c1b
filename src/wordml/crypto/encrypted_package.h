#pragma once
// Password-encrypted word-processing packages: an OLE2 compound file whose streams
// EncryptionInfo and EncryptedPackage hold the encrypted zip package. Everything works on
// bytes in memory so that a plain package never touches the disk.

#include <stdexcept>
#include <string>
#include <string_view>

namespace plenwick::wordml::crypto {

// The password is wrong or missing; what() is the message a user is shown.
class PasswordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file is damaged or uses an encryption this build cannot read.
class EncryptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class CompoundKind {
  NotCompound,        // not an OLE2 compound file at all
  EncryptedPackage,   // EncryptionInfo + EncryptedPackage streams
  LegacyWordDocument, // a Word 97-2003 binary document (WordDocument stream)
  Other,              // some other compound file (spreadsheet, presentation, ...)
};

// Looks at the bytes only; never throws for malformed input (answers Other instead).
CompoundKind ClassifyCompoundFile(std::string_view bytes);
// The same for the file at `path`, which starts with the compound file signature, read
// without loading it whole; a file that cannot be read is Other. Never throws.
CompoundKind ClassifyCompoundFileAt(const std::string& path);

// True for a Word 97-2003 binary document that is password-encrypted (RC4 or XOR
// obfuscation), which DecryptPackage refuses as not supported. Never throws.
bool IsEncryptedLegacyWordDocument(std::string_view bytes);

// Decrypts an encrypted package to the bytes of its zip package. Raises PasswordError for
// a wrong or empty password and EncryptionError for what cannot be read.
std::string DecryptPackage(std::string_view compoundFile, std::string_view password);

// Encrypts a zip package with agile encryption (AES-256-CBC, SHA-512, 100000 spins,
// data integrity HMAC) into the bytes of a compound file.
std::string EncryptPackage(std::string_view zipPackage, std::string_view password);

}  // namespace plenwick::wordml::crypto
