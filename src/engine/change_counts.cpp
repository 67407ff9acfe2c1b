#include "engine/change_counts.h"

namespace plenwick::engine {

bool ChangesDocuments(TaskKind kind) {
  return kind < kTaskKindCount && kind != tkWordCount && kind != tkLetterCount;
}

bool IsReplaceKind(TaskKind kind) {
  return kind == tkReplaceFontSize || kind == tkReplaceFont || kind == tkRemoveHighlighting ||
         kind == tkReplaceText || kind == tkReplaceTextAndFont;
}

std::vector<ChangeCount> ChangeTotals(const std::vector<DocumentChanges>& documents,
                                      size_t taskCount) {
  std::vector<ChangeCount> totals(taskCount);
  for (const auto& document : documents) {
    for (size_t t = 0; t < taskCount && t < document.tasks.size(); ++t) {
      const ChangeCount& cell = document.tasks[t];
      ChangeCount& total = totals[t];
      if (cell.state == ChangeCount::State::NotKnown) {
        total = ChangeCount::NotKnown();
      } else if (cell.counted() && total.state != ChangeCount::State::NotKnown) {
        total = ChangeCount::Counted(total.count + cell.count);
      }
    }
  }
  return totals;
}

bool ChangedNothing(TaskKind kind, const ChangeCount& total) {
  return IsReplaceKind(kind) && total.counted() && total.count == 0;
}

std::string ChangeText(const ChangeCount& change, const std::string& notKnown,
                       const std::string& notTaken) {
  switch (change.state) {
    case ChangeCount::State::Counted: return std::to_string(change.count);
    case ChangeCount::State::NotKnown: return notKnown;
    case ChangeCount::State::NotTaken: break;
  }
  return notTaken;
}

std::string FailedChangeText(const ChangeCount& change, const std::string& notKnown,
                             const std::string& notTaken) {
  std::string text = ChangeText(change, notKnown, notTaken);
  return change.counted() ? text + " (not saved)" : text;
}

}  // namespace plenwick::engine
