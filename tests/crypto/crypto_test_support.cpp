#include "crypto_test_support.h"

#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace plenwick::wordml::crypto::testing {

std::string CorpusPath(const std::string& relative) {
  return std::string(PLENWICK_CORPUS_DIR) + "/" + relative;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

bool IsZipPackage(const std::string& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) return false;
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  zip_error_fini(&error);
  if (!archive) {
    zip_source_free(source);
    return false;
  }
  const bool hasTypes = zip_name_locate(archive, "[Content_Types].xml", ZIP_FL_NOCASE) >= 0;
  zip_discard(archive);
  return hasTypes;
}

std::vector<EncryptedSample> EncryptedSamples() {
  std::istringstream table(ReadFileBytes(CorpusPath("ENCRYPTED.tsv")));
  std::vector<EncryptedSample> samples;
  std::string line;
  std::getline(table, line);  // column names
  while (std::getline(table, line)) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (cells.size() >= 5) samples.push_back({cells[0], cells[3], cells[4]});
  }
  return samples;
}

std::string MakeTempDir() {
  std::string pattern = "/tmp/plenwick-crypto-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

}  // namespace plenwick::wordml::crypto::testing
