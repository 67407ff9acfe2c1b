#pragma once
// Replacement lists: a two-column file of find and replacement texts (comma- or
// tab-separated, UTF-8, an optional header row) that becomes one "Find/Replace Text" task
// per row, in file order, with the same options for all.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task.h"

namespace plenwick::engine {

struct ReplacePair {
  std::string find, replace;
  int line = 0;  // where the row starts, from 1
};

struct ReplaceListError {
  int line = 0;  // 0: the file as a whole
  std::string message;
  std::string Text() const;  // "line 3: the find text is empty"
};

struct ReplaceList {
  std::vector<ReplacePair> pairs;
  std::vector<ReplaceListError> errors;  // every bad row; when any, the list is not used
};

// Reads a list from the bytes of a file. The separator is a tab when the first row holds
// one, a comma otherwise; fields may be quoted ("a, b" and "say ""hi""") and a quoted
// field may span lines. A first row whose cells begin "find" and "replace" (any case) is a
// header. Blank lines are skipped. A row is bad when it has not exactly two cells, when its
// find text is empty, or when either text is longer than Word accepts.
ReplaceList ParseReplaceList(std::string_view bytes);

// The options chosen once for a whole list.
struct ReplaceListOptions {
  bool matchCase = false;
  bool wholeWords = false;
  bool everywhere = false;
  bool matchWildcards = false;
};

// One "Find/Replace Text" task per pair, in order.
std::vector<TaskCreation> TasksFromList(const ReplaceList& list, const ReplaceListOptions& options);

}  // namespace plenwick::engine
