#include "recording_word.h"

#include "automation/automation_error.h"

namespace plenwick::testing {

using automation::CallArgs;
using automation::CallKind;
using automation::Variant;

class RecordingObject : public automation::Dispatch {
 public:
  RecordingObject(RecordingWord& owner, std::string path) : owner_(owner), path_(std::move(path)) {}
  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) override {
    return owner_.Handle(path_, member, kind, args);
  }
  std::vector<Variant> Enumerate() override { return owner_.Items(path_); }

 private:
  RecordingWord& owner_;
  std::string path_;
};

RecordingWord::RecordingWord() {
  // Word starts with every macro enabled (msoAutomationSecurityLow).
  Script("Word AutomationSecurity", Variant(int32_t{1}));
}

Variant RecordingWord::Application() {
  return Variant(std::make_shared<RecordingObject>(*this, "Word"));
}

std::vector<std::string> RecordingWord::Calls(bool includeGets) const {
  std::vector<std::string> lines;
  for (const auto& [line, isGet] : calls_) {
    if (includeGets || !isGet) lines.push_back(line);
  }
  return lines;
}

void RecordingWord::FailAt(const std::string& prefix, std::string message, int occurrence) {
  failures_.push_back({prefix, std::move(message), occurrence});
}

Variant RecordingWord::Handle(const std::string& path, const std::string& member, CallKind kind,
                              CallArgs& args) {
  std::string rendered;
  for (const auto& arg : args.positional) {
    if (!rendered.empty()) rendered += ", ";
    rendered += arg.describe();
  }
  for (const auto& arg : args.named) {
    if (!rendered.empty()) rendered += ", ";
    rendered += arg.name + ":=" + arg.value.describe();
  }
  const std::string line =
      path + " " + automation::CallKindName(kind) + " " + member + "(" + rendered + ")";
  calls_.emplace_back(line, kind == CallKind::Get);
  if (onCall) onCall(line);

  for (auto& failure : failures_) {
    if (failure.remaining > 0 && line.rfind(failure.prefix, 0) == 0 && --failure.remaining == 0) {
      throw automation::AutomationError(member, failure.message);
    }
  }
  if (kind == CallKind::Put) return Variant();

  std::string key = path + " " + member;
  if (!args.positional.empty()) {
    const auto& first = args.positional.front();
    const std::string firstText =
        first.type() == automation::VarType::Error ? "" : first.toString();
    auto it = results_.find(key + "(" + firstText + ")");
    if (it != results_.end()) return it->second;
  }
  auto it = results_.find(key);
  if (it != results_.end()) return it->second;

  // Objects reached by name get a child path; Item(n) keeps its index in the path.
  std::string child = path + "." + member;
  if (member == "Item" && !args.positional.empty()) {
    child += "(" + args.positional.front().toString() + ")";
  }
  // A chain of stories ends unless a test scripts it on.
  if (member == "NextStoryRange") return Variant();
  if (kind == CallKind::Get || member == "Item") {
    return Variant(std::make_shared<RecordingObject>(*this, child));
  }
  return Variant();
}

std::vector<Variant> RecordingWord::Items(const std::string& path) {
  const std::string line = path + " enum _NewEnum()";
  calls_.emplace_back(line, true);
  if (onCall) onCall(line);
  for (auto& failure : failures_) {
    if (failure.remaining > 0 && line.rfind(failure.prefix, 0) == 0 && --failure.remaining == 0) {
      throw automation::AutomationError("_NewEnum", failure.message);
    }
  }
  std::vector<Variant> items;
  auto it = results_.find(path + " _NewEnum");
  const int count = it == results_.end() ? 0 : it->second.toInt32();
  for (int i = 1; i <= count; ++i) {
    items.emplace_back(std::make_shared<RecordingObject>(*this, path + "(" + std::to_string(i) + ")"));
  }
  return items;
}

Variant RecordingWord::Object(const std::string& path) {
  return Variant(std::make_shared<RecordingObject>(*this, path));
}

}  // namespace plenwick::testing
