#include "wordml/package/relationships.h"


#include "wordml/model/wml_names.h"
#include "wordml/package/zip_package.h"
#include "wordml/xml/xml_part.h"
#include "wordml/xml/xml_tree.h"

namespace plenwick::wordml {

std::string RelationshipsPartOf(std::string_view partName) {
  const size_t slash = partName.rfind('/');
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view() : partName.substr(0, slash + 1);
  const std::string_view file =
      slash == std::string_view::npos ? partName : partName.substr(slash + 1);
  return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

std::string ResolveTarget(std::string_view sourcePart, std::string_view target) {
  std::vector<std::string> segments;
  if (!target.empty() && target.front() == '/') {
    target.remove_prefix(1);
  } else {
    const size_t slash = sourcePart.rfind('/');
    std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : sourcePart.substr(0, slash);
    while (!folder.empty()) {
      const size_t s = folder.find('/');
      segments.emplace_back(folder.substr(0, s));
      folder = s == std::string_view::npos ? std::string_view() : folder.substr(s + 1);
    }
  }
  while (!target.empty()) {
    const size_t s = target.find('/');
    const std::string_view segment = target.substr(0, s);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.emplace_back(segment);
    }
    target = s == std::string_view::npos ? std::string_view() : target.substr(s + 1);
  }
  std::string out;
  for (const auto& s : segments) {
    if (!out.empty()) out += '/';
    out += s;
  }
  return out;
}

std::vector<Relationship> ReadRelationships(ZipPackage& package, std::string_view partName) {
  const std::string relsName = RelationshipsPartOf(partName);
  std::vector<Relationship> rels;
  if (!package.Has(relsName)) return rels;
  pugi::xml_document doc;
  ParseXmlPart(doc, package.Read(relsName), relsName);
  for (pugi::xml_node r : doc.document_element().children()) {
    if (LocalName(r) != "Relationship") continue;
    Relationship rel;
    rel.id = r.attribute("Id").as_string();
    rel.type = r.attribute("Type").as_string();
    if (std::string_view(r.attribute("TargetMode").as_string()) != "External") {
      rel.target = ResolveTarget(partName, r.attribute("Target").as_string());
    }
    rels.push_back(std::move(rel));
  }
  return rels;
}

const Relationship* FindByType(const std::vector<Relationship>& rels, std::string_view suffix) {
  for (const auto& r : rels) {
    const std::string_view type = r.type;
    if (type.size() > suffix.size() && type.substr(type.size() - suffix.size()) == suffix &&
        type[type.size() - suffix.size() - 1] == '/' && !r.target.empty()) {
      return &r;
    }
  }
  return nullptr;
}

}  // namespace plenwick::wordml
