#pragma once
// Collects the documents a command line names: files as given, folders searched with each
// filter, depth first, a folder's own matches before those of its subfolders. Word's
// owner files ("~$...") are never found in folders.

#include <string>
#include <vector>

namespace plenwick::cli {

struct WalkResult {
  std::vector<std::string> documents;  // without duplicates, in the order found
  std::vector<std::string> problems;   // paths that do not exist
};

// `excludes`: file names found in folders that match one of these patterns are left out.
WalkResult CollectDocuments(const std::vector<std::string>& paths,
                            const std::vector<std::string>& filters, bool subfolders,
                            const std::vector<std::string>& excludes = {});

}  // namespace plenwick::cli
