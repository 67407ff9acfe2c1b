#include "batch_options.h"

#include <fstream>
#include <sstream>

#include "engine/replace_list.h"
#include "engine/task_json.h"
#include "scale_options.h"

namespace plenwick::cli {

const char* UsageText() {
  return R"(Usage: plenwick-batch [OPTIONS] PATH...

Applies a list of tasks to every document found under each PATH (a document or a
folder), saving each document over itself, and prints the count report. With a
password, every processed document is saved protected with it.

Options:
  --filter PATTERN   file-name pattern for folders (repeatable, or several joined by
                     ";"; * and ?, any case; "*.doc" also finds .docx as on Windows);
                     default: *.docx *.docm *.doc
  --no-subfolders    search only the folders themselves
  --password TEXT    document password (or set PLENWICK_PASSWORD, which stays out of
                     the process list); documents are saved protected with it
  --backup           copy each document to old_<name> beside it first
  --task JSON        one task, e.g. '{"kind": "tkReplaceText", "FindText": "a",
                     "ReplaceText": "b"}' (repeatable; tasks run in the order given)
  --tasks FILE       a JSON file holding a task object or an array of them
  --replace-list FILE
                     one tkReplaceText task per row of a two-column file (find text,
                     replacement text; comma- or tab-separated, UTF-8, optional
                     header row "Find,Replace"), in file order
  --match-case       tasks of --replace-list match case
  --whole-words      tasks of --replace-list find whole words only
  --everywhere       tasks of --replace-list replace in every story (headers,
                     footers, notes, comments, text boxes)
  --report FILE      also write the report as a rich-text (RTF) file
  --json             print one JSON object per document instead of the report
  --dry-run          preview: run every task but save, back up and protect nothing;
                     the report tells what a real run would change
  --csv FILE         also write one row per document as a spreadsheet (CSV, UTF-8)
  --jobs N           process N documents at once, each worker with its own word
                     processor (default: the number of cores; Word over COM: 1)
  --exclude PATTERN  leave out file names matching PATTERN in folders (repeatable)
  --files-from FILE  also process the paths listed in FILE, one per line ("-": read
                     standard input); --null: the paths are separated by NUL characters
  --shard K/N        process only part K of N of the document list (every N-th
                     document from the K-th: N machines that see the same list each
                     take their own part)
  --journal FILE     append one JSON line per finished document to FILE; a run with
                     the same journal skips the documents it lists and reports them too
  --report-from-json FILE...
                     run nothing: build the report from --json output or journals of
                     several runs (shards); the remaining arguments are those files
  -h, --help         show this text

Task kinds: tkSetFontSize tkReplaceFontSize tkReplaceFont tkWordCount tkLetterCount
tkRemoveHighlighting tkReplaceText tkReplaceTextAndFont (or 0 to 7). Other keys are
task fields: Size NewSize FontName NewFontName Bold NewBold Italic NewItalic Underline
NewUnderline IncludeNotes IncludeSpaces FindText ReplaceText TextSize NewTextSize
TextFontName NewTextFontName TextBold NewTextBold TextItalic NewTextItalic TextUnderline
NewTextUnderline TextFind TextReplace MatchCase WholeWords Everywhere.

Exit status: 0 every document processed, 1 a document failed, 2 usage error,
128 + the signal when Ctrl-C or SIGTERM interrupted the run (after its current document).
)";
}

namespace {

std::string ReadTextFile(const std::string& path, const char* option = "--tasks") {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError(std::string(option) + ": cannot read \"" + path + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A task text at fault is a usage error of the command line.
template <class Read>
auto TasksOrUsageError(Read read) {
  try {
    return read();
  } catch (const engine::TaskFormatError& e) {
    throw UsageError(e.what());
  }
}

}  // namespace

BatchOptions ParseOptions(const std::vector<std::string>& args, const char* environmentPassword) {
  BatchOptions options;
  if (environmentPassword) options.password = environmentPassword;
  bool onlyPaths = false;
  // Tasks from replacement lists take the list options, wherever those are given.
  std::vector<engine::TActionTask*> listTasks;
  engine::ReplaceListOptions listOptions;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (onlyPaths || arg.empty() || arg[0] != '-' || arg == "-") {
      options.paths.push_back(arg);
    } else if (arg == "--") {
      onlyPaths = true;
    } else if (arg == "--filter") {
      options.filters.push_back(value());
    } else if (arg == "--no-subfolders") {
      options.subfolders = false;
    } else if (arg == "--password") {
      options.password = value();
    } else if (arg == "--backup") {
      options.backup = true;
    } else if (arg == "--task") {
      options.tasks.push_back(TasksOrUsageError([&] { return engine::ParseTask(value()); }));
    } else if (arg == "--tasks") {
      auto list = TasksOrUsageError([&] { return engine::ParseTaskList(ReadTextFile(value())); });
      for (auto& task : list) options.tasks.push_back(std::move(task));
    } else if (arg == "--replace-list") {
      const std::string& path = value();
      const engine::ReplaceList list = engine::ParseReplaceList(ReadTextFile(path, "--replace-list"));
      if (!list.errors.empty()) {
        std::string message = "--replace-list \"" + path + "\": nothing added, the list has errors:";
        for (const auto& error : list.errors) message += "\n  " + error.Text();
        throw UsageError(message);
      }
      for (auto& created : engine::TasksFromList(list, {})) {
        listTasks.push_back(created.task.get());
        options.tasks.push_back(std::move(created.task));
      }
    } else if (arg == "--match-case") {
      listOptions.matchCase = true;
    } else if (arg == "--whole-words") {
      listOptions.wholeWords = true;
    } else if (arg == "--everywhere") {
      listOptions.everywhere = true;
    } else if (arg == "--report") {
      options.reportFile = value();
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--dry-run") {
      options.dryRun = true;
    } else if (arg == "--csv") {
      options.csvFile = value();
    } else if (ParseScaleOption(args, i, options)) {
    } else if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else {
      throw UsageError("unknown option " + arg);
    }
  }
  for (engine::TActionTask* task : listTasks) {
    task->MatchCase = listOptions.matchCase;
    task->WholeWords = listOptions.wholeWords;
    task->Everywhere = listOptions.everywhere;
  }
  if (options.filters.empty()) options.filters = {"*.docx", "*.docm", "*.doc"};
  // A preview saves nothing: a journal would mark its documents done for the real run.
  if (options.dryRun && !options.journal.empty()) {
    throw UsageError("--dry-run cannot be used with --journal");
  }
  if (!options.reportFromJson.empty()) {
    options.reportFromJson.insert(options.reportFromJson.end(), options.paths.begin(),
                                  options.paths.end());
    options.paths.clear();
  } else if (!options.help && options.paths.empty() && options.filesFrom.empty()) {
    throw UsageError("no document or folder given");
  }
  return options;
}

}  // namespace plenwick::cli
