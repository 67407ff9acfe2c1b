#include "engine/replace_list.h"

#include <cctype>

#include "util/utf8.h"

namespace plenwick::engine {

namespace {

// Word's longest find or replacement text, in characters.
constexpr size_t kMaxTextLength = 255;

std::string LowerTrimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  std::string out = s.substr(a, b - a);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct Row {
  std::vector<std::string> cells;
  int line;
  bool blank;
};

// Splits the text into rows of cells; `error` is set for an unterminated quote.
std::vector<Row> Rows(std::string_view text, char separator, ReplaceListError& error) {
  std::vector<Row> rows;
  int line = 1;
  size_t i = 0;
  while (i < text.size()) {
    Row row{{}, line, false};
    std::string cell;
    bool quotedAny = false;
    for (;;) {
      if (i < text.size() && text[i] == '"' && cell.empty()) {
        // A quoted field: up to the closing quote, "" standing for one quote.
        quotedAny = true;
        const int opened = line;
        ++i;
        for (;;) {
          if (i >= text.size()) {
            error = {opened, "a quoted text is not closed"};
            return rows;
          }
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              cell += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (text[i] == '\n') ++line;
          cell += text[i++];
        }
        // Anything between the closing quote and the separator is kept as it stands.
      }
      while (i < text.size() && text[i] != separator && text[i] != '\n') cell += text[i++];
      if (!cell.empty() && cell.back() == '\r' && (i >= text.size() || text[i] == '\n')) cell.pop_back();
      row.cells.push_back(std::move(cell));
      cell.clear();
      if (i < text.size() && text[i] == separator) {
        ++i;
        continue;
      }
      break;
    }
    if (i < text.size()) {
      ++i;  // the line feed
      ++line;
    }
    row.blank = !quotedAny && row.cells.size() == 1 && row.cells[0].empty();
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::string ReplaceListError::Text() const {
  return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

ReplaceList ParseReplaceList(std::string_view bytes) {
  ReplaceList list;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (!util::IsValidUtf8(bytes)) {
    list.errors.push_back({0, "the file is not UTF-8 text"});
    return list;
  }
  const size_t firstLineEnd = bytes.find('\n');
  const char separator =
      bytes.substr(0, firstLineEnd).find('\t') != std::string_view::npos ? '\t' : ',';
  ReplaceListError unclosed;
  std::vector<Row> rows = Rows(bytes, separator, unclosed);
  bool first = true;
  for (const Row& row : rows) {
    if (row.blank) continue;
    if (first) {
      first = false;
      if (row.cells.size() == 2 && LowerTrimmed(row.cells[0]).rfind("find", 0) == 0 &&
          LowerTrimmed(row.cells[1]).rfind("replace", 0) == 0) {
        continue;
      }
    }
    auto bad = [&](std::string message) { list.errors.push_back({row.line, std::move(message)}); };
    if (row.cells.size() != 2) {
      bad(std::to_string(row.cells.size()) + (row.cells.size() == 1 ? " column" : " columns") +
          ", expected 2 (find text, replacement text)");
      continue;
    }
    if (row.cells[0].empty()) {
      bad("the find text is empty");
      continue;
    }
    if (util::CharacterCount(row.cells[0]) > kMaxTextLength ||
        util::CharacterCount(row.cells[1]) > kMaxTextLength) {
      bad("a text is longer than 255 characters");
      continue;
    }
    list.pairs.push_back({row.cells[0], row.cells[1], row.line});
  }
  if (unclosed.line > 0) list.errors.push_back(unclosed);
  if (list.errors.empty() && list.pairs.empty()) list.errors.push_back({0, "the list holds no rows"});
  return list;
}

std::vector<TaskCreation> TasksFromList(const ReplaceList& list, const ReplaceListOptions& options) {
  std::vector<TaskCreation> tasks;
  if (!list.errors.empty()) return tasks;
  for (const ReplacePair& pair : list.pairs) {
    TaskCreation created = CreateTask(tkReplaceText);
    created.task->FindText = pair.find;
    created.task->ReplaceText = pair.replace;
    created.task->MatchCase = options.matchCase;
    created.task->WholeWords = options.wholeWords;
    created.task->Everywhere = options.everywhere;
    created.task->MatchWildcards = options.matchWildcards;
    tasks.push_back(std::move(created));
  }
  return tasks;
}

}  // namespace plenwick::engine
