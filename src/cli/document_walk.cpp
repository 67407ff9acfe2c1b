#include "document_walk.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "util/file_paths.h"
#include "util/filter_match.h"
#include "util/owner_file.h"
#include "util/wildcard.h"

namespace plenwick::cli {

namespace fs = std::filesystem;

namespace {

class Walker {
 public:
  Walker(WalkResult& result, bool subfolders, const std::vector<std::string>& excludes)
      : result_(result), subfolders_(subfolders), excludes_(excludes) {}

  void Add(const std::string& path) {
    if (seen_.insert(path).second) result_.documents.push_back(path);
  }

  void Search(const fs::path& folder, const std::string& filter) {
    // A link cycle would otherwise make the walk endless: each real folder once per filter.
    std::error_code ec;
    const fs::path real = fs::canonical(folder, ec);
    if (ec || !visited_.insert(real.native()).second) return;

    std::vector<fs::path> files, folders;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path& entry = it->path();
      std::error_code typeError;
      if (it->is_directory(typeError)) {
        folders.push_back(entry);
      } else {
        const std::string name = util::PathToUtf8(entry.filename());
        // Word's owner files ("~$name.docx", beside a document it has open) are never
        // documents.
        if (util::MatchesFilter(name, filter) && !Excluded(name) && !util::IsOwnerFileName(name)) {
          files.push_back(entry);
        }
      }
    }
    // Directory order differs between file systems; name order makes runs repeatable.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    for (const auto& file : files) Add(util::PathToUtf8(file));
    if (!subfolders_) return;
    for (const auto& sub : folders) Search(sub, filter);
  }

  void StartPair() { visited_.clear(); }

 private:
  bool Excluded(const std::string& name) const {
    for (const auto& pattern : excludes_) {
      if (util::MatchesWildcard(name, pattern)) return true;
    }
    return false;
  }

  WalkResult& result_;
  bool subfolders_;
  const std::vector<std::string>& excludes_;
  std::set<std::string> seen_;
  std::set<fs::path::string_type> visited_;
};

}  // namespace

WalkResult CollectDocuments(const std::vector<std::string>& paths,
                            const std::vector<std::string>& filters, bool subfolders,
                            const std::vector<std::string>& excludes) {
  WalkResult result;
  Walker walker(result, subfolders, excludes);
  for (const auto& path : paths) {
    std::error_code ec;
    const fs::path p = util::PathFromUtf8(path);
    if (fs::is_directory(p, ec)) {
      for (const auto& filter : filters) {
        walker.StartPair();
        walker.Search(p, filter);
      }
    } else if (fs::exists(p, ec)) {
      walker.Add(path);
    } else {
      result.problems.push_back(path);
    }
  }
  return result;
}

}  // namespace plenwick::cli
