#pragma once
// A zip package held in memory: parts are read on demand within fixed bounds, and a save
// writes a new archive in which every part that was not replaced is copied as stored,
// without being decompressed or recompressed.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "wordml/xml/package_error.h"

struct zip;

namespace plenwick::wordml {

struct PackageLimits {
  uint64_t maxEntries = 20000;
  uint64_t maxPartSize = uint64_t{256} << 20;    // one part, expanded
  uint64_t maxExpandedTotal = uint64_t{512} << 20;  // all parts read from one package
  uint64_t maxRatio = 1000;  // expanded size over stored size, for parts above 1 MB
};

class ZipPackage {
 public:
  explicit ZipPackage(std::string bytes, PackageLimits limits = {});
  ~ZipPackage();
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  // Part names are zip entry names ("word/document.xml"), matched without regard to case
  // as packages require.
  bool Has(std::string_view name) const;
  std::string Read(std::string_view name);
  // Replaces (or adds) a part for the next save.
  void Replace(std::string_view name, std::string content);
  bool Changed() const { return !replaced_.empty(); }

  // The bytes of the package with the replacements applied.
  std::string Save() const;

 private:
  int64_t Locate(std::string_view name) const;

  std::string bytes_;
  PackageLimits limits_;
  zip* archive_ = nullptr;
  uint64_t expandedSoFar_ = 0;
  std::map<std::string, std::string> replaced_;  // lower-case name -> content
  std::map<std::string, std::string> replacedNames_;  // lower-case name -> name as given
};

}  // namespace plenwick::wordml
