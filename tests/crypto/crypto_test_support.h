#pragma once
// Helpers shared by the encrypted-package tests: corpus files and package checks.

#include <string>
#include <vector>

namespace plenwick::wordml::crypto::testing {

std::string CorpusPath(const std::string& relative);
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// True when the bytes are a zip archive holding "[Content_Types].xml".
bool IsZipPackage(const std::string& bytes);

// One row of ENCRYPTED.tsv.
struct EncryptedSample {
  std::string file;        // relative to the corpus
  std::string encryption;  // e.g. "ECMA-376 Agile (4.4)"
  std::string password;    // "UNKNOWN" when nobody knows it
};
std::vector<EncryptedSample> EncryptedSamples();

// A fresh empty folder under the system temporary folder.
std::string MakeTempDir();

}  // namespace plenwick::wordml::crypto::testing
