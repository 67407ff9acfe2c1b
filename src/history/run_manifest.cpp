#include "history/run_manifest.h"

#include <nlohmann/json.hpp>

#include "history/history_error.h"

namespace plenwick::history {

using nlohmann::json;

namespace {

constexpr int kFormat = 1;

std::string Dump(const json& value) {
  // A file name from an older system may not be valid UTF-8: replaced, never a failure.
  return value.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

json StampJson(const util::FileStamp& stamp) {
  return {{"device", stamp.device},
          {"inode", stamp.inode},
          {"size", stamp.size},
          {"modifiedNs", stamp.modifiedNs}};
}

// Each reader names the place at fault: `where` is e.g. "\"saved\" entry 3".
const json& Member(const json& object, const char* key, const std::string& where) {
  const auto found = object.find(key);
  if (found == object.end()) throw HistoryError(where + " has no \"" + key + "\"");
  return *found;
}

std::string Text(const json& object, const char* key, const std::string& where) {
  const json& value = Member(object, key, where);
  if (!value.is_string()) throw HistoryError(where + ": \"" + key + "\" is not a text");
  return value.get<std::string>();
}

bool Flag(const json& object, const char* key, const std::string& where) {
  const json& value = Member(object, key, where);
  if (!value.is_boolean()) throw HistoryError(where + ": \"" + key + "\" is neither true nor false");
  return value.get<bool>();
}

uint64_t Unsigned(const json& object, const char* key, const std::string& where) {
  const json& value = Member(object, key, where);
  if (!value.is_number_unsigned()) {
    throw HistoryError(where + ": \"" + key + "\" is not a whole number of 0 or more");
  }
  return value.get<uint64_t>();
}

const json& List(const json& object, const char* key, const std::string& where) {
  const json& value = Member(object, key, where);
  if (!value.is_array()) throw HistoryError(where + ": \"" + key + "\" is not a list");
  return value;
}

void MustBeObject(const json& value, const std::string& where) {
  if (!value.is_object()) throw HistoryError(where + " is not an object");
}

util::FileStamp ParseStamp(const json& object, const char* key, const std::string& where) {
  const json& value = Member(object, key, where);
  const std::string inside = where + ", \"" + key + "\"";
  MustBeObject(value, inside);
  util::FileStamp stamp;
  stamp.device = Unsigned(value, "device", inside);
  stamp.inode = Unsigned(value, "inode", inside);
  stamp.size = Unsigned(value, "size", inside);
  const json& modified = Member(value, "modifiedNs", inside);
  if (!modified.is_number_integer()) {
    throw HistoryError(inside + ": \"modifiedNs\" is not a whole number");
  }
  stamp.modifiedNs = modified.get<int64_t>();
  return stamp;
}

json ParseObject(const std::string& text, const char* what) {
  json value;
  try {
    value = json::parse(text);
  } catch (const json::exception&) {
    throw HistoryError(std::string("it is not valid JSON (") + what + ")");
  }
  MustBeObject(value, "the file");
  return value;
}

}  // namespace

std::string ManifestJson(const RunManifest& manifest) {
  json saved = json::array();
  for (const auto& document : manifest.saved) {
    json entry = {{"path", document.path}, {"backup", document.backup}, {"stamp", StampJson(document.stamp)}};
    if (document.backupStamp) entry["backupStamp"] = StampJson(*document.backupStamp);
    saved.push_back(std::move(entry));
  }
  return Dump({{"format", kFormat},
               {"program", manifest.program},
               {"written", manifest.written},
               {"preview", manifest.preview},
               {"backup", manifest.backup},
               {"stopped", manifest.stopped},
               {"error", manifest.error},
               {"documents", manifest.documents},
               {"processed", manifest.processed},
               {"failed", manifest.failed},
               {"saved", saved}});
}

RunManifest ParseRunManifest(const std::string& text) {
  const json value = ParseObject(text, "run.json");
  const std::string top = "the record";
  const json& format = Member(value, "format", top);
  if (!format.is_number_integer() || format.get<long long>() != kFormat) {
    throw HistoryError("it was written in another format (\"format\" is not " +
                       std::to_string(kFormat) + ")");
  }
  RunManifest manifest;
  manifest.program = Text(value, "program", top);
  manifest.written = Text(value, "written", top);
  manifest.preview = Flag(value, "preview", top);
  manifest.backup = Flag(value, "backup", top);
  manifest.stopped = Flag(value, "stopped", top);
  manifest.error = Text(value, "error", top);
  manifest.documents = static_cast<size_t>(Unsigned(value, "documents", top));
  manifest.processed = static_cast<size_t>(Unsigned(value, "processed", top));
  manifest.failed = static_cast<size_t>(Unsigned(value, "failed", top));
  size_t number = 0;
  for (const json& entry : List(value, "saved", top)) {
    const std::string where = "\"saved\" entry " + std::to_string(++number);
    MustBeObject(entry, where);
    SavedDocument document;
    document.path = Text(entry, "path", where);
    if (document.path.empty()) throw HistoryError(where + ": \"path\" is empty");
    document.backup = Text(entry, "backup", where);
    document.stamp = ParseStamp(entry, "stamp", where);
    if (entry.contains("backupStamp")) document.backupStamp = ParseStamp(entry, "backupStamp", where);
    manifest.saved.push_back(std::move(document));
  }
  return manifest;
}

std::string UndoJournalJson(const UndoJournal& journal) {
  json undos = json::array();
  for (const auto& undo : journal.undos) {
    json restored = json::array();
    for (const auto& document : undo.restored) {
      restored.push_back({{"path", document.path}, {"stamp", StampJson(document.stamp)}});
    }
    json skipped = json::array();
    for (const auto& [path, why] : undo.skipped) skipped.push_back({{"path", path}, {"reason", why}});
    undos.push_back({{"when", undo.when}, {"restored", restored}, {"skipped", skipped}});
  }
  return Dump({{"format", kFormat}, {"undos", undos}});
}

UndoJournal ParseUndoJournal(const std::string& text) {
  const json value = ParseObject(text, "undo.json");
  UndoJournal journal;
  size_t number = 0;
  for (const json& undo : List(value, "undos", "the undo file")) {
    const std::string where = "undo " + std::to_string(++number);
    MustBeObject(undo, where);
    UndoJournal::Entry entry;
    entry.when = Text(undo, "when", where);
    size_t restored = 0;
    for (const json& document : List(undo, "restored", where)) {
      const std::string inside = where + ", document " + std::to_string(++restored);
      MustBeObject(document, inside);
      entry.restored.push_back({Text(document, "path", inside), ParseStamp(document, "stamp", inside)});
    }
    size_t skipped = 0;
    for (const json& document : List(undo, "skipped", where)) {
      const std::string inside = where + ", skipped " + std::to_string(++skipped);
      MustBeObject(document, inside);
      entry.skipped.emplace_back(Text(document, "path", inside), Text(document, "reason", inside));
    }
    journal.undos.push_back(std::move(entry));
  }
  return journal;
}

}  // namespace plenwick::history
