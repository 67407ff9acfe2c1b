#pragma once
// Package relationships: which part plays which role, found through the _rels parts.

#include <string>
#include <string_view>
#include <vector>

namespace plenwick::wordml {

class ZipPackage;

struct Relationship {
  std::string id;
  std::string type;    // the full relationship type URI
  std::string target;  // the part name it resolves to ("word/styles.xml"); empty if external
};

// The relationships part of `partName` ("" for the package itself).
std::string RelationshipsPartOf(std::string_view partName);

// A target resolved against the folder of the source part, as part names are written in
// zip entries (no leading slash).
std::string ResolveTarget(std::string_view sourcePart, std::string_view target);

// Reads the relationships of `partName`; an absent relationships part yields none.
std::vector<Relationship> ReadRelationships(ZipPackage& package, std::string_view partName);

// The first relationship whose type ends with "/" + `typeSuffix` ("styles", "theme").
const Relationship* FindByType(const std::vector<Relationship>& rels, std::string_view typeSuffix);

}  // namespace plenwick::wordml
