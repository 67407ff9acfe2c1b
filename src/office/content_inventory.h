#pragma once
// What a document holds that a save must keep, as counts per kind of content ("embedded
// object", "picture", "table", ...). A save through the office is checked by taking the
// inventory of what was there and of what the written file holds: any kind whose count
// went down would be lost, and the save is refused.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "office/document_kind.h"

namespace plenwick::office {

// Kind of content (a singular noun) -> how many the document holds.
using ContentInventory = std::map<std::string, int>;

// What the file's own structure holds, read from its bytes: the embedded objects of a
// Word 97-2003 file's object pool and its macro storage; an OpenDocument package's objects,
// pictures and macro library; an RTF file's objects and pictures. Never throws: what
// cannot be read is left out.
ContentInventory FileInventory(const std::string& path, DocumentKind kind);

// "1 embedded object, 2 comments": every kind whose count is lower in `after` than in
// `before` in any of the pairs (the largest shortfall of each kind); empty when nothing
// would be lost.
std::string LostContent(
    const std::vector<std::pair<ContentInventory, ContentInventory>>& beforeAndAfter);

}  // namespace plenwick::office
