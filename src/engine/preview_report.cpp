#include "engine/preview_report.h"

#include "engine/count_report.h"

namespace plenwick::engine {

const char* const kPreviewHeading =
    "Preview: nothing was changed. No document was saved, backed up or given a password.";

namespace {

std::string Counted(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string TaskCaption(const RunResults&, const std::vector<std::string>& taskCaptions,
                        size_t index, TaskKind kind) {
  if (index < taskCaptions.size() && !taskCaptions[index].empty()) return taskCaptions[index];
  return CreateTask(kind).caption;
}

std::vector<std::string> BuildPreviewReport(const RunResults& engine, const std::string& dateTime,
                                            const std::vector<std::string>& taskCaptions) {
  std::vector<std::string> lines = {kPreviewHeading, ""};
  for (auto& line : BuildReport(engine, dateTime)) lines.push_back(std::move(line));

  lines.push_back("");
  lines.push_back("Changes by task:");
  const auto totals = ChangeTotals(engine.Changes(), engine.RunTaskCount());
  bool any = false;
  for (size_t t = 0; t < engine.RunTaskCount(); ++t) {
    const TaskKind kind = engine.RunTaskKind(t);
    if (!ChangesDocuments(kind)) continue;
    any = true;
    std::string line = std::to_string(t + 1) + ". " + TaskCaption(engine, taskCaptions, t, kind) +
                       ": ";
    if (totals[t].counted()) line += Counted(totals[t].count, "place", "places");
    else if (totals[t].state == ChangeCount::State::NotKnown) line += "not known";
    else line += "not run";
    if (ChangedNothing(kind, totals[t])) line += " - changed nothing in any document";
    lines.push_back(std::move(line));
  }
  if (!any) lines.push_back("No task changes documents.");

  if (engine.passwordGiven) {
    lines.push_back("");
    const int newly = engine.NewlyProtectedCount();
    lines.push_back("A real run would newly protect " + Counted(newly, "document", "documents") +
                    " with the password" + (newly > 0 ? ":" : "."));
    for (const auto& document : engine.documents) {
      if (document.changes.newlyProtected) lines.push_back("  " + document.path);
    }
    if (const int open = engine.ProtectionNotKnownCount(); open > 0) {
      lines.push_back("Not known for " + Counted(open, "document", "documents") +
                      ": the word processor did not tell whether they have a password already.");
    }
  }
  return lines;
}

}  // namespace plenwick::engine
