#include "document_list.h"

namespace plenwick::cli {

std::vector<std::string> ReadPathList(std::istream& in, bool nullSeparated) {
  std::vector<std::string> paths;
  std::string item;
  while (std::getline(in, item, nullSeparated ? '\0' : '\n')) {
    if (!nullSeparated && !item.empty() && item.back() == '\r') item.pop_back();
    if (!item.empty()) paths.push_back(std::move(item));
  }
  return paths;
}

std::vector<size_t> ShardPositions(size_t documents, int index, int count) {
  std::vector<size_t> positions;
  for (size_t i = static_cast<size_t>(index); i < documents; i += static_cast<size_t>(count)) {
    positions.push_back(i);
  }
  return positions;
}

}  // namespace plenwick::cli
