#include "engine/count_report.h"

#include "util/corvel_strings.h"
#include "util/file_paths.h"

namespace plenwick::engine {

namespace {

// Outside Windows a file name may hold ":", which the alignment would take for the
// column separator. Such colons stand in as a private-use character while aligning.
const std::string kColonStandIn = "\xEE\x80\x80";  // U+E000, one character like ":"

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A failure reason on one line: line breaks and other control characters become blanks.
std::string OneLine(const std::string& text) {
  std::string line;
  for (const char c : text) line += static_cast<unsigned char>(c) < 32 ? ' ' : c;
  line = util::TrimControls(line);
  return line.empty() ? "unknown error" : line;
}

}  // namespace

std::vector<std::string> BuildReport(const std::vector<std::string>& reportLines,
                                     const std::vector<DocumentOutcome>& outcomes,
                                     int32_t totalWords, int32_t totalLetters,
                                     const std::string& dateTime) {
  std::vector<std::string> lines = {"Date / Time: " + dateTime, "Word/letters count summary:",
                                    ""};
  const size_t headerLines = lines.size();
  const size_t documents = reportLines.size() / 3;
  for (size_t d = 0; d < documents; ++d) {
    const std::string name = ReplaceAll(util::FileNameOf(reportLines[3 * d]), ":", kColonStandIn);
    lines.push_back(name + ":" + reportLines[3 * d + 1] + " / " + reportLines[3 * d + 2]);
  }

  util::SharedCorvelStrings().AlignColumns(&lines, ".", ":", 4);

  int failed = 0;
  for (size_t d = 0; d < documents; ++d) {
    std::string& line = lines[headerLines + d];
    line = ReplaceAll(line, kColonStandIn, ":");
    if (d < outcomes.size() && outcomes[d].failed) {
      line += "  failed: " + OneLine(outcomes[d].error);
      ++failed;
    }
  }

  lines.push_back("");
  lines.push_back("Totals: " + std::to_string(totalWords) + " words and " +
                  std::to_string(totalLetters) + " letters in " + std::to_string(documents) +
                  " documents");
  if (failed > 0) {
    lines.push_back(std::to_string(failed) + " of " + std::to_string(documents) +
                    " documents failed");
  }
  return lines;
}

std::string CountText(const std::optional<int32_t>& count) {
  return count.value_or(0) == 0 ? "unknown" : std::to_string(*count);
}

std::vector<std::string> ResultTriples(const RunResults& results) {
  std::vector<std::string> triples;
  triples.reserve(3 * results.documents.size());
  for (const auto& document : results.documents) {
    triples.insert(triples.end(), {document.path, CountText(document.words), CountText(document.letters)});
  }
  return triples;
}

std::vector<std::string> BuildReport(const RunResults& results, const std::string& dateTime) {
  std::vector<DocumentOutcome> outcomes;
  outcomes.reserve(results.documents.size());
  for (const auto& document : results.documents) outcomes.push_back(document.outcome);
  return BuildReport(ResultTriples(results), outcomes, results.totalWords, results.totalLetters,
                     dateTime);
}

}  // namespace plenwick::engine
