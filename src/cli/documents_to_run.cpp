#include "documents_to_run.h"

#include <fstream>
#include <iostream>

#include "document_list.h"
#include "document_walk.h"

namespace plenwick::cli {

namespace {

std::vector<std::string> ReadFilesFrom(const BatchOptions& options) {
  if (options.filesFrom == "-") return ReadPathList(std::cin, options.nullSeparated);
  std::ifstream in(options.filesFrom, std::ios::binary);
  if (!in) throw UsageError("--files-from: cannot read \"" + options.filesFrom + "\"");
  return ReadPathList(in, options.nullSeparated);
}

}  // namespace

std::vector<std::string> FindDocuments(const BatchOptions& options) {
  std::vector<std::string> paths = options.paths;
  if (!options.filesFrom.empty()) {
    for (auto& path : ReadFilesFrom(options)) paths.push_back(std::move(path));
  }
  WalkResult walk = CollectDocuments(paths, options.filters, options.subfolders, options.excludes);
  if (!walk.problems.empty()) throw UsageError("no such file or folder: " + walk.problems.front());
  return std::move(walk.documents);
}

std::vector<ListedDocument> ThisRunsPart(const std::vector<std::string>& documents,
                                         const BatchOptions& options, const Journal* journal) {
  std::vector<ListedDocument> listed;
  const std::vector<size_t> positions =
      options.shardCount > 0 ? ShardPositions(documents.size(), options.shardIndex, options.shardCount)
                             : ShardPositions(documents.size(), 0, 1);
  for (const size_t i : positions) {
    const engine::DocumentResult* done = nullptr;
    if (journal) {
      const auto found = journal->Done().find(documents[i]);
      if (found != journal->Done().end()) done = &found->second;
    }
    listed.push_back({i, documents[i], done});
  }
  return listed;
}

}  // namespace plenwick::cli
