#include "engine/task_json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace plenwick::engine {

using nlohmann::json;

namespace {

// The settable fields of a task by name and type.
struct TextField {
  const char* name;
  std::string TActionTask::*member;
};
struct SizeField {
  const char* name;
  float TActionTask::*member;
};
struct FlagField {
  const char* name;
  bool TActionTask::*member;
};

const TextField kTextFields[] = {
    {"Title", &TActionTask::Title},
    {"FontName", &TActionTask::FontName},
    {"NewFontName", &TActionTask::NewFontName},
    {"FindText", &TActionTask::FindText},
    {"ReplaceText", &TActionTask::ReplaceText},
    {"TextFontName", &TActionTask::TextFontName},
    {"NewTextFontName", &TActionTask::NewTextFontName},
    {"TextFind", &TActionTask::TextFind},
    {"TextReplace", &TActionTask::TextReplace},
};
const SizeField kSizeFields[] = {
    {"Size", &TActionTask::Size},
    {"NewSize", &TActionTask::NewSize},
    {"TextSize", &TActionTask::TextSize},
    {"NewTextSize", &TActionTask::NewTextSize},
};
const FlagField kFlagFields[] = {
    {"Bold", &TActionTask::Bold},
    {"NewBold", &TActionTask::NewBold},
    {"Italic", &TActionTask::Italic},
    {"NewItalic", &TActionTask::NewItalic},
    {"Underline", &TActionTask::Underline},
    {"NewUnderline", &TActionTask::NewUnderline},
    {"IncludeNotes", &TActionTask::IncludeNotes},
    {"IncludeSpaces", &TActionTask::IncludeSpaces},
    {"TextBold", &TActionTask::TextBold},
    {"NewTextBold", &TActionTask::NewTextBold},
    {"TextItalic", &TActionTask::TextItalic},
    {"NewTextItalic", &TActionTask::NewTextItalic},
    {"TextUnderline", &TActionTask::TextUnderline},
    {"NewTextUnderline", &TActionTask::NewTextUnderline},
    {"MatchCase", &TActionTask::MatchCase},
    {"WholeWords", &TActionTask::WholeWords},
    {"Everywhere", &TActionTask::Everywhere},
    {"MatchWildcards", &TActionTask::MatchWildcards},
};

TaskKind KindOf(const json& value) {
  if (value.is_string()) {
    if (auto kind = TaskKindFromName(value.get<std::string>())) return *kind;
    throw TaskFormatError("task: unknown kind \"" + value.get<std::string>() + "\"");
  }
  if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    if (number >= 0 && number < kTaskKindCount) return static_cast<TaskKind>(number);
  }
  throw TaskFormatError("task: \"kind\" must be a task kind name (tkSetFontSize ... "
                   "tkReplaceTextAndFont) or a number from 0 to 7");
}

void SetField(TActionTask& task, const std::string& key, const json& value) {
  auto wrongType = [&](const char* expected) {
    return TaskFormatError("task: \"" + key + "\" must be " + expected + ", not " + value.dump());
  };
  for (const auto& f : kTextFields) {
    if (key != f.name) continue;
    if (!value.is_string()) throw wrongType("a string");
    task.*f.member = value.get<std::string>();
    return;
  }
  for (const auto& f : kSizeFields) {
    if (key != f.name) continue;
    // A size beyond the range of float would become infinity, which a written list
    // cannot hold.
    if (!value.is_number() || std::fabs(value.get<double>()) > std::numeric_limits<float>::max()) {
      throw wrongType("a number of points");
    }
    task.*f.member = value.get<float>();
    return;
  }
  for (const auto& f : kFlagFields) {
    if (key != f.name) continue;
    if (!value.is_boolean()) throw wrongType("true or false");
    task.*f.member = value.get<bool>();
    return;
  }
  throw TaskFormatError("task: unknown field \"" + key + "\"");
}

std::unique_ptr<TActionTask> TaskFrom(const json& object) {
  if (!object.is_object()) throw TaskFormatError("task: expected a JSON object, got " + object.dump());
  auto kind = object.find("kind");
  if (kind == object.end()) throw TaskFormatError("task: \"kind\" is missing in " + object.dump());
  auto task = CreateTask(KindOf(*kind)).task;
  for (const auto& [key, value] : object.items()) {
    if (key != "kind") SetField(*task, key, value);
  }
  return task;
}

json Parse(const std::string& text) {
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    // Not only syntax: a number too large for a double is an out_of_range error.
    throw TaskFormatError(std::string("task: not valid JSON: ") + e.what());
  }
}

}  // namespace

std::unique_ptr<TActionTask> ParseTask(const std::string& jsonText) {
  return TaskFrom(Parse(jsonText));
}

std::vector<std::unique_ptr<TActionTask>> ParseTaskList(const std::string& jsonText) {
  const json document = Parse(jsonText);
  std::vector<std::unique_ptr<TActionTask>> tasks;
  if (!document.is_array()) {
    tasks.push_back(TaskFrom(document));
    return tasks;
  }
  for (size_t i = 0; i < document.size(); ++i) {
    try {
      tasks.push_back(TaskFrom(document[i]));
    } catch (const TaskFormatError& e) {
      // "task: ..." becomes "task 3 of 5: ...", so a long list says where to look.
      std::string message = e.what();
      const std::string place = "task " + std::to_string(i + 1) + " of " + std::to_string(document.size());
      if (message.rfind("task", 0) == 0) message.replace(0, 4, place);
      throw TaskFormatError(message);
    }
  }
  return tasks;
}

std::string WriteTaskList(const std::vector<const TActionTask*>& tasks) {
  json list = json::array();
  for (const TActionTask* task : tasks) {
    json object;
    object["kind"] = TaskKindName(task->Kind);
    for (const auto& f : kTextFields) object[f.name] = task->*f.member;
    for (const auto& f : kSizeFields) object[f.name] = task->*f.member;
    for (const auto& f : kFlagFields) object[f.name] = task->*f.member;
    list.push_back(std::move(object));
  }
  return list.dump(2) + "\n";
}

}  // namespace plenwick::cli
