#include "result_json.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace plenwick::cli {

using engine::DocumentResult;

namespace {

nlohmann::json CountJson(const std::optional<int32_t>& count) {
  if (!count) return nullptr;
  return *count;
}

std::optional<int32_t> CountOf(const nlohmann::json& value, const char* key) {
  if (value.is_null()) return std::nullopt;
  // Counts are 32-bit, as the word processor gives them.
  if (!value.is_number_integer() || value.get<long long>() < INT32_MIN ||
      value.get<long long>() > INT32_MAX) {
    throw std::runtime_error(std::string("\"") + key + "\" is not a whole number");
  }
  return value.get<int32_t>();
}

// Per task in task order, the number of places it changed; null when not taken or not
// known.
nlohmann::json ChangesJson(const engine::DocumentChanges& changes) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& change : changes.tasks) {
    out.push_back(change.counted() ? nlohmann::json(change.count) : nlohmann::json(nullptr));
  }
  return out;
}

}  // namespace

std::string ResultJson(const DocumentResult& result, size_t index) {
  nlohmann::json line = {
      {"path", result.path},
      {"words", CountJson(result.words)},
      {"letters", CountJson(result.letters)},
      {"status", result.outcome.failed ? "failed" : "ok"},
      {"error", result.outcome.failed ? nlohmann::json(result.outcome.error) : nlohmann::json(nullptr)},
      {"engine", result.engine},
      {"index", index},
      {"changes", ChangesJson(result.changes)},
  };
  if (result.wordsAdded != result.words.value_or(0)) line["totalWords"] = result.wordsAdded;
  if (result.lettersAdded != result.letters.value_or(0)) line["totalLetters"] = result.lettersAdded;
  // Replace invalid UTF-8 (a file name from an older system) rather than fail the output.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

IndexedResult ParseResultJson(const std::string& text) {
  nlohmann::json line;
  try {
    line = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception&) {
    throw std::runtime_error("not a JSON object");
  }
  if (!line.is_object()) throw std::runtime_error("not a JSON object");
  auto text_of = [&](const char* key) -> std::string {
    const auto found = line.find(key);
    if (found == line.end() || !found->is_string()) {
      throw std::runtime_error(std::string("\"") + key + "\" is missing or not a text");
    }
    return found->get<std::string>();
  };
  IndexedResult out;
  DocumentResult& r = out.result;
  r.state = DocumentResult::kDone;
  r.path = text_of("path");
  const std::string status = text_of("status");
  if (status != "ok" && status != "failed") throw std::runtime_error("\"status\" is neither ok nor failed");
  r.outcome.failed = status == "failed";
  if (r.outcome.failed) {
    const auto error = line.find("error");
    r.outcome.error = error != line.end() && error->is_string() ? error->get<std::string>() : "";
  }
  r.words = CountOf(line.value("words", nlohmann::json()), "words");
  r.letters = CountOf(line.value("letters", nlohmann::json()), "letters");
  const auto added = [&](const char* key, const std::optional<int32_t>& count) -> int32_t {
    const auto found = line.find(key);
    if (found == line.end()) return count.value_or(0);
    if (!found->is_number_integer()) throw std::runtime_error(std::string("\"") + key + "\" is not a whole number");
    return found->get<int32_t>();
  };
  r.wordsAdded = added("totalWords", r.words);
  r.lettersAdded = added("totalLetters", r.letters);
  const auto engine = line.find("engine");
  if (engine != line.end() && engine->is_string()) r.engine = engine->get<std::string>();
  const auto changes = line.find("changes");
  if (changes != line.end()) {
    if (!changes->is_array()) throw std::runtime_error("\"changes\" is not a list");
    for (const auto& change : *changes) {
      if (change.is_null()) {
        r.changes.tasks.push_back({});
      } else if (change.is_number_integer()) {
        r.changes.tasks.push_back(engine::ChangeCount::Counted(change.get<int64_t>()));
      } else {
        throw std::runtime_error("\"changes\" holds something other than whole numbers");
      }
    }
  }
  const auto saving = line.find("saving");
  if (saving != line.end() && saving->is_string()) out.saving = saving->get<std::string>();
  const auto index = line.find("index");
  if (index != line.end()) {
    if (!index->is_number_unsigned()) throw std::runtime_error("\"index\" is not a position");
    out.index = index->get<long long>();
  }
  return out;
}

std::vector<IndexedResult> ReadResultLines(std::istream& in, const std::string& name,
                                           bool lastMayBeTorn) {
  std::vector<IndexedResult> results;
  std::string text;
  size_t number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    try {
      results.push_back(ParseResultJson(text));
    } catch (const std::exception& e) {
      // A line cut short by a kill is the last one and has no line break.
      if (lastMayBeTorn && in.eof()) break;
      throw std::runtime_error(name + ", line " + std::to_string(number) + ": " + e.what());
    }
  }
  return results;
}

std::vector<DocumentResult> MergeResults(std::vector<IndexedResult> lines) {
  std::stable_sort(lines.begin(), lines.end(), [](const IndexedResult& a, const IndexedResult& b) {
    if ((a.index < 0) != (b.index < 0)) return b.index < 0;
    return a.index < b.index;
  });
  std::vector<DocumentResult> results;
  std::set<std::string> seen;
  for (auto& line : lines) {
    if (seen.insert(line.result.path).second) results.push_back(std::move(line.result));
  }
  return results;
}

}  // namespace plenwick::cli
