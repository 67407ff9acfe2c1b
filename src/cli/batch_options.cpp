#include "batch_options.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <iterator>

#include "engine/replace_list.h"
#include "search/word_wildcards.h"
#include "option_values.h"

namespace plenwick::cli {

namespace {

using Take = std::function<void(const std::string&)>;

// An option with a value. The value is taken as soon as the option is read, so that tasks
// keep the order of the command line, the first fault is the one reported, and the last
// of a repeated option wins.
void AddValue(CLI::App& app, const std::string& names, Take take) {
  app.add_option_function<std::string>(names, std::move(take))->trigger_on_parse();
}

void AddFlag(CLI::App& app, const std::string& names, bool& flag, bool to = true) {
  app.add_flag_callback(names, [&flag, to] { flag = to; });
}

// Reads `args` into the options `app` declares; returns the paths, in order.
//
// CLI11 would also take "--name=value", "-j4" and several short flags in one argument.
// This program takes an option and its value as two arguments, and any other argument
// that starts with "-" (other than "-" itself, standard input) is an unknown option; after
// "--" every argument is a path. The arguments are checked for that shape first; CLI11
// then reads those before the first one at fault, so that a bad value before it is still
// the error reported, as when the arguments are read one by one.
std::vector<std::string> ReadArguments(CLI::App& app, const std::vector<std::string>& args) {
  size_t end = 0;  // the arguments CLI11 reads
  std::string fault;
  for (; end < args.size(); ++end) {
    const std::string& arg = args[end];
    if (arg == "--") break;
    if (arg.size() < 2 || arg[0] != '-') continue;
    const CLI::Option* option = app.get_option_no_throw(arg);
    if (!option) {
      fault = "unknown option " + arg;
      break;
    }
    if (option->get_items_expected_max() == 0) continue;  // a flag
    if (end + 1 == args.size()) {
      fault = arg + " needs a value";
      break;
    }
    ++end;  // its value, whatever it looks like
  }
  // CLI11 reads its list from the back; what it does not know (allow_extras) are the paths.
  std::vector<std::string> reversed(std::make_reverse_iterator(args.begin() + end), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    throw UsageError(e.what());
  }
  if (!fault.empty()) throw UsageError(fault);
  std::vector<std::string> paths = app.remaining();
  if (end < args.size()) paths.insert(paths.end(), args.begin() + end + 1, args.end());
  return paths;
}

}  // namespace

BatchOptions ParseOptions(const std::vector<std::string>& args, const char* environmentPassword) {
  BatchOptions options;
  if (environmentPassword) options.password = environmentPassword;
  // Tasks from replacement lists take the list options, wherever those are given.
  std::vector<engine::TActionTask*> listTasks;
  engine::ReplaceListOptions listOptions;

  CLI::App app;
  app.set_help_flag();  // --help is read like the others; main prints usage_text.h's text
  app.allow_extras();
  AddValue(app, "--filter", [&](const std::string& v) { options.filters.push_back(v); });
  AddFlag(app, "--no-subfolders", options.subfolders, false);
  AddValue(app, "--password", [&](const std::string& v) { options.password = v; });
  AddFlag(app, "--backup", options.backup);
  AddFlag(app, "--keep-backups", options.keepBackups);
  AddValue(app, "--task", [&](const std::string& v) { options.tasks.push_back(TaskFromJson(v)); });
  AddValue(app, "--tasks", [&](const std::string& v) {
    for (auto& task : TasksFromFile(v)) options.tasks.push_back(std::move(task));
  });
  AddValue(app, "--replace-list", [&](const std::string& v) {
    for (auto& task : TasksFromReplaceList(v)) {
      listTasks.push_back(task.get());
      options.tasks.push_back(std::move(task));
    }
  });
  AddFlag(app, "--match-case", listOptions.matchCase);
  AddFlag(app, "--whole-words", listOptions.wholeWords);
  AddFlag(app, "--everywhere", listOptions.everywhere);
  AddFlag(app, "--wildcards", listOptions.matchWildcards);
  AddValue(app, "--report", [&](const std::string& v) { options.reportFile = v; });
  AddFlag(app, "--json", options.json);
  AddFlag(app, "--dry-run", options.dryRun);
  AddValue(app, "--csv", [&](const std::string& v) { options.csvFile = v; });
  AddValue(app, "-j,--jobs", [&](const std::string& v) { options.jobs = WholeNumber("--jobs", v, 1); });
  AddValue(app, "--engine", [&](const std::string& v) {
    const auto choice = automation::EngineChoiceFromName(v);
    if (!choice) throw UsageError("--engine must be auto, builtin, word or libreoffice, not \"" + v + "\"");
    options.engine = *choice;
  });
  AddValue(app, "--timeout", [&](const std::string& v) {
    options.timeoutSeconds = WholeNumber("--timeout", v, 1);
  });
  AddValue(app, "--exclude", [&](const std::string& v) { options.excludes.push_back(v); });
  AddFlag(app, "--include-backups", options.includeBackups);
  AddValue(app, "--files-from", [&](const std::string& v) { options.filesFrom = v; });
  AddFlag(app, "-0,--null", options.nullSeparated);
  AddValue(app, "--shard", [&](const std::string& v) {
    const Shard shard = ShardFromText(v);
    options.shardIndex = shard.index;
    options.shardCount = shard.count;
  });
  AddValue(app, "--journal", [&](const std::string& v) { options.journal = v; });
  AddValue(app, "--report-from-json", [&](const std::string& v) { options.reportFromJson.push_back(v); });
  AddValue(app, "--history", [&](const std::string& v) { options.history = v; });
  AddValue(app, "--keep-runs", [&](const std::string& v) { options.keepRuns = WholeNumber("--keep-runs", v, 1); });
  AddValue(app, "--undo", [&](const std::string& v) { options.undo = v; });
  AddFlag(app, "-h,--help", options.help);
  options.paths = ReadArguments(app, args);

  for (engine::TActionTask* task : listTasks) {
    task->MatchCase = listOptions.matchCase;
    task->WholeWords = listOptions.wholeWords;
    task->Everywhere = listOptions.everywhere;
    task->MatchWildcards = listOptions.matchWildcards;
  }
  if (listOptions.matchWildcards && (listOptions.matchCase || listOptions.wholeWords)) {
    throw UsageError("--wildcards cannot be used with --match-case or --whole-words "
                     "(a wildcard search always matches case)");
  }
  // A pattern Word would refuse stops the run before any document is touched.
  for (const auto& task : options.tasks) {
    if (!task->MatchWildcards) continue;
    const bool andFont = task->Kind == engine::tkReplaceTextAndFont;
    if (!andFont && task->Kind != engine::tkReplaceText) continue;
    try {
      search::CheckWildcardTexts(andFont ? task->TextFind : task->FindText,
                                 andFont ? task->TextReplace : task->ReplaceText);
    } catch (const search::WildcardError& e) {
      throw UsageError(e.what());
    }
  }
  if (options.filters.empty()) options.filters = {"*.docx", "*.docm", "*.doc"};
  if (options.keepBackups) options.backup = true;
  // A preview saves nothing: a journal would mark its documents done for the real run.
  if (options.dryRun && !options.journal.empty()) {
    throw UsageError("--dry-run cannot be used with --journal");
  }
  if (options.keepRuns > 0 && options.history.empty()) {
    throw UsageError("--keep-runs needs --history");
  }
  if (!options.history.empty() && !options.reportFromJson.empty()) {
    throw UsageError("--history records a run and cannot be used with --report-from-json");
  }
  if (!options.undo.empty()) {
    if (!options.reportFromJson.empty()) throw UsageError("--undo cannot be used with --report-from-json");
    if (!options.paths.empty() || !options.filesFrom.empty()) {
      throw UsageError("--undo takes the run's record folder and no document or folder");
    }
  } else if (!options.reportFromJson.empty()) {
    options.reportFromJson.insert(options.reportFromJson.end(), options.paths.begin(),
                                  options.paths.end());
    options.paths.clear();
  } else if (!options.help && options.paths.empty() && options.filesFrom.empty()) {
    throw UsageError("no document or folder given");
  }
  return options;
}

}  // namespace plenwick::cli
