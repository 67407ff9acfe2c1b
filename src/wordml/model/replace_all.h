#pragma once
// Replace All over one story, as Word's Find and Replace does it with wdReplaceAll.

#include <functional>
#include <memory>
#include <string>

#include "search/wildcard_finder.h"
#include "wordml/model/find_pattern.h"
#include "wordml/model/font_criteria.h"
#include "wordml/model/formatting.h"
#include "wordml/xml/xml_tree.h"

namespace plenwick::wordml {

struct ReplaceRequest {
  std::string findText;
  std::string replaceText;
  FindOptions options;
  bool format = false;  // Find.Format: formatting criteria take part
  FontCriteria find;
  FontCriteria replacement;
  bool dryRun = false;  // count the matches, change nothing
  // Use wildcards: findText was compiled into this finder, replaceText holds \1..\9;
  // matching is case-sensitive and options do not apply.
  std::shared_ptr<const search::WildcardFinder> wildcards;
};

// The style sheet is asked for only when formatting takes part.
using StylesProvider = std::function<const StyleSheet&()>;

// Replaces every match in the story rooted at `root` and returns how many there were.
// Throws PatternError for texts the engine cannot honour (nothing is changed then), and
// search::WildcardError for a wildcard replacement Word would refuse.
int ReplaceAll(const WmlNames& w, pugi::xml_node root, const ReplaceRequest& request,
               const StylesProvider& styles);

}  // namespace plenwick::wordml
