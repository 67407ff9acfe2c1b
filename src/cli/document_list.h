#pragma once
// Document lists for large runs: a list of paths read from a file, and a stable split of
// a list into shards.

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace plenwick::cli {

// One path per line (a final line without its line break counts; "\r\n" is taken as a
// line break; empty lines are skipped), or NUL-separated when `nullSeparated`.
std::vector<std::string> ReadPathList(std::istream& in, bool nullSeparated);

// The positions in the list of the documents of shard `index` of `count`: every count-th
// document, so that shards are even however the list is sorted. Machines that see the
// same list (the same folders, or the same --files-from file) split it the same way,
// also when the share is mounted at different places.
std::vector<size_t> ShardPositions(size_t documents, int index, int count);

}  // namespace plenwick::cli
