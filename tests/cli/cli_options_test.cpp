#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "batch_options.h"
#include "document_walk.h"
#include "documents_to_run.h"
#include "engine/task_json.h"

namespace plenwick::cli {
namespace {

namespace fs = std::filesystem;
using engine::ParseTask;
using engine::ParseTaskList;
using engine::TaskFormatError;

TEST(TaskJson, FieldsNotGivenKeepTheKindsCreationValues) {
  auto t = ParseTask(R"({"kind": "tkReplaceFont", "NewFontName": "Times", "NewBold": true})");
  EXPECT_EQ(t->Kind, engine::tkReplaceFont);
  EXPECT_EQ(t->FontName, "Arial");
  EXPECT_EQ(t->NewFontName, "Times");
  EXPECT_TRUE(t->NewBold);
  EXPECT_EQ(t->Size, 10.0f);
  EXPECT_EQ(ParseTask(R"({"kind": 6, "FindText": "a"})")->Kind, engine::tkReplaceText);
  EXPECT_EQ(ParseTask(R"({"kind": "tkSetFontSize", "Size": 10.5})")->Size, 10.5f);
}

TEST(TaskJson, MistakesAreUsageErrorsNamingTheKey) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"kind": "tkReplaceText", "Findtext": "a"})", "\"Findtext\""},
      {R"({"kind": "tkReplaceText", "FindText": 3})", "\"FindText\""},
      {R"({"kind": "tkSetFontSize", "Size": "12"})", "\"Size\""},
      {R"({"kind": "tkWordCount", "IncludeNotes": 1})", "\"IncludeNotes\""},
      {R"({"kind": "tkNothing"})", "tkNothing"},
      {R"({"kind": 8})", "kind"},
      {R"({"FindText": "a"})", "\"kind\""},
      {R"([1,2)", "JSON"},
      {R"({"kind": 0, "Size": 121e400})", "number overflow"},
      {R"({"kind": 0, "Size": -1e300})", "\"Size\""},
  };
  for (const auto& c : cases) {
    try {
      ParseTask(c.json);
      ADD_FAILURE() << c.json;
    } catch (const TaskFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

TEST(TaskJson, AWrittenListReadsBackFieldForField) {
  std::vector<std::unique_ptr<engine::TActionTask>> tasks;
  for (int kind = 0; kind < engine::kTaskKindCount; ++kind) {
    tasks.push_back(engine::CreateTask(engine::TaskKind(kind)).task);
  }
  tasks[6]->FindText = "naïve \"quoted\"\n";
  tasks[7]->NewTextSize = 10.5f;
  tasks[2]->NewUnderline = true;
  tasks[6]->WholeWords = tasks[6]->Everywhere = true;
  tasks[7]->MatchCase = true;
  std::vector<const engine::TActionTask*> view;
  for (const auto& t : tasks) view.push_back(t.get());
  const std::string text = engine::WriteTaskList(view);
  const auto back = ParseTaskList(text);
  ASSERT_EQ(back.size(), tasks.size());
  EXPECT_EQ(engine::WriteTaskList([&] {
              std::vector<const engine::TActionTask*> v;
              for (const auto& t : back) v.push_back(t.get());
              return v;
            }()),
            text);
  EXPECT_EQ(back[6]->FindText, "naïve \"quoted\"\n");
  EXPECT_EQ(back[7]->NewTextSize, 10.5f);
  EXPECT_TRUE(back[2]->NewUnderline);
  EXPECT_TRUE(back[6]->WholeWords && back[6]->Everywhere && !back[6]->MatchCase);
  EXPECT_TRUE(back[7]->MatchCase && !back[7]->WholeWords && !back[7]->Everywhere);
}

TEST(TaskJson, AFaultInAListNamesTheTaskAndKeepsNothing) {
  try {
    ParseTaskList(R"([{"kind": "tkWordCount"}, {"kind": "tkReplaceText", "FindText": 1}])");
    ADD_FAILURE();
  } catch (const TaskFormatError& e) {
    EXPECT_NE(std::string(e.what()).find("task 2 of 2: \"FindText\""), std::string::npos) << e.what();
  }
  // On the command line the same fault is a usage error.
  EXPECT_THROW(ParseOptions({"--task", R"({"kind": "tkNothing"})", "a"}, nullptr), UsageError);
}

TEST(BatchOptions, ParsesTheCommandLine) {
  const auto o = ParseOptions({"--filter", "*.docx", "--no-subfolders", "--backup", "--task",
                               R"({"kind":"tkWordCount"})", "--json", "a", "--", "--b"},
                              "from-env");
  EXPECT_EQ(o.filters, (std::vector<std::string>{"*.docx"}));
  EXPECT_FALSE(o.subfolders);
  EXPECT_TRUE(o.backup && o.json);
  EXPECT_EQ(o.password, "from-env");
  ASSERT_EQ(o.tasks.size(), 1u);
  EXPECT_EQ(o.paths, (std::vector<std::string>{"a", "--b"}));

  const auto d = ParseOptions({"--password", "typed", "x"}, "from-env");
  EXPECT_EQ(d.password, "typed");
  EXPECT_EQ(d.filters, (std::vector<std::string>{"*.docx", "*.docm", "*.doc"}));

  EXPECT_THROW(ParseOptions({}, nullptr), UsageError);
  EXPECT_THROW(ParseOptions({"--frobnicate", "x"}, nullptr), UsageError);
  EXPECT_THROW(ParseOptions({"x", "--filter"}, nullptr), UsageError);
  EXPECT_THROW(ParseOptions({"--tasks", "/no/such/file.json", "x"}, nullptr), UsageError);

  // A preview with several workers is fine; a preview would mark its documents done in a
  // journal that a real run then skips.
  const auto p = ParseOptions({"--dry-run", "--jobs", "3", "--csv", "r.csv", "x"}, nullptr);
  EXPECT_TRUE(p.dryRun);
  EXPECT_EQ(p.jobs, 3);
  EXPECT_EQ(p.csvFile, "r.csv");
  EXPECT_THROW(ParseOptions({"--dry-run", "--journal", "j.jsonl", "x"}, nullptr), UsageError);

  // The engine and its time limit; by default the first engine that starts, with its own.
  EXPECT_EQ(d.engine, automation::EngineChoice::Automatic);
  EXPECT_EQ(d.timeoutSeconds, 0);
  const auto e = ParseOptions({"--engine", "libreoffice", "--timeout", "300", "x"}, nullptr);
  EXPECT_EQ(e.engine, automation::EngineChoice::LibreOffice);
  EXPECT_EQ(e.timeoutSeconds, 300);
}

// An option and its value are two arguments, whatever the value looks like; every other
// argument is a path, kept as it is written.
TEST(BatchOptions, ArgumentsKeepTheirShape) {
  using Args = std::vector<std::string>;
  const Args byDefault = {"*.docx", "*.docm", "*.doc"};
  struct Case {
    Args args;
    Args paths;
    Args filters;
  };
  const Case cases[] = {
      {{"--filter", "--json", "a"}, {"a"}, {"--json"}},
      {{"--filter", "--", "a"}, {"a"}, {"--"}},
      {{"--filter", "-", "--filter", "", "a"}, {"a"}, {"-", ""}},
      {{"--filter", "[x,y]", "a"}, {"a"}, {"[x,y]"}},
      {{"-", "", "[a,b]", "{}", "c,d"}, {"-", "", "[a,b]", "{}", "c,d"}, byDefault},
      {{"a", "--", "--json", "-j", "--", "b"}, {"a", "--json", "-j", "--", "b"}, byDefault},
      {{"a", "--no-subfolders", "b", "-0", "c"}, {"a", "b", "c"}, byDefault},
  };
  for (const auto& c : cases) {
    const auto o = ParseOptions(c.args, nullptr);
    EXPECT_EQ(o.paths, c.paths) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(o.filters, c.filters) << c.args[0] << " " << c.args[1];
    EXPECT_FALSE(o.json) << c.args[0] << " " << c.args[1];
  }

  const auto repeated = ParseOptions({"--password", "-p", "--jobs", "2", "-j", "5", "--password", "q",
                                      "--shard", "1/2", "--shard", "2/3", "x"},
                                     nullptr);
  EXPECT_EQ(repeated.password, "q");
  EXPECT_EQ(repeated.jobs, 5);
  EXPECT_EQ(repeated.shardIndex, 1);
  EXPECT_EQ(repeated.shardCount, 3);
  EXPECT_EQ(ParseOptions({"--password", "-p", "x"}, nullptr).password, "-p");

  // Whatever is not an option's name as written is an unknown option, and the first fault
  // of the command line is the one reported.
  struct Fault {
    Args args;
    const char* message;
  };
  const Fault faults[] = {
      {{"--jobs=3", "x"}, "unknown option --jobs=3"},
      {{"-j3", "x"}, "unknown option -j3"},
      {{"-0h", "x"}, "unknown option -0h"},
      {{"-5"}, "unknown option -5"},
      {{"---json", "x"}, "unknown option ---json"},
      {{"--JSON", "x"}, "unknown option --JSON"},
      {{"x", "-j"}, "-j needs a value"},
      {{"--task", R"({"kind": "tkNothing"})", "--nope"}, "task: unknown kind \"tkNothing\""},
      {{"--nope", "--task", R"({"kind": "tkNothing"})"}, "unknown option --nope"},
      {{"--jobs", "0", "--shard", "4/3", "x"}, "--jobs: \"0\" is not a whole number of at least 1"},
      {{"--shard", "4/3", "--jobs", "0", "x"}, "--shard: K must be between 1 and N in 4/3"},
      {{"--help", "--nope"}, "unknown option --nope"},
      {{"--help", "--dry-run", "--journal", "j"}, "--dry-run cannot be used with --journal"},
      {{"--engine", "Word", "x"}, "--engine must be auto, builtin, word or libreoffice, not \"Word\""},
      {{"--timeout", "0", "x"}, "--timeout: \"0\" is not a whole number of at least 1"},
  };
  for (const auto& f : faults) {
    try {
      ParseOptions(f.args, nullptr);
      ADD_FAILURE() << f.message;
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), f.message);
    }
  }
  EXPECT_TRUE(ParseOptions({"-h"}, nullptr).help);
}

TEST(TaskJson, FindOptionsAreFieldsAndDefaultOff) {
  auto t = ParseTask(R"({"kind": "tkReplaceText", "FindText": "cat", "MatchCase": true,
                         "WholeWords": true, "Everywhere": true})");
  EXPECT_TRUE(t->MatchCase && t->WholeWords && t->Everywhere);
  // Task files written before the options existed still load, with them off.
  auto old = ParseTask(R"({"kind": "tkReplaceTextAndFont", "TextFind": "a", "TextReplace": "b"})");
  EXPECT_FALSE(old->MatchCase || old->WholeWords || old->Everywhere || old->MatchWildcards);
  EXPECT_TRUE(ParseTask(R"({"kind": "tkReplaceText", "FindText": "a", "MatchWildcards": true})")
                  ->MatchWildcards);
  EXPECT_THROW(ParseTask(R"({"kind": "tkReplaceText", "Everywhere": "yes"})"), TaskFormatError);
}

TEST(BatchOptions, ReplaceListsBecomeTasksInPlaceWithTheListOptions) {
  const fs::path list = fs::temp_directory_path() / ("plenwick-list-" + std::to_string(::getpid()) + ".csv");
  std::ofstream(list) << "Find,Replace\ncolour,color\nflavour,flavor\n";
  const auto o = ParseOptions({"--task", R"({"kind":"tkWordCount"})", "--replace-list", list.string(),
                               "--task", R"({"kind":"tkLetterCount"})", "--whole-words", "--everywhere",
                               "docs"},
                              nullptr);
  ASSERT_EQ(o.tasks.size(), 4u);
  EXPECT_EQ(o.tasks[0]->Kind, engine::tkWordCount);
  EXPECT_EQ(o.tasks[1]->FindText, "colour");
  EXPECT_EQ(o.tasks[2]->ReplaceText, "flavor");
  EXPECT_EQ(o.tasks[3]->Kind, engine::tkLetterCount);
  for (int i : {1, 2}) {
    EXPECT_EQ(o.tasks[i]->Kind, engine::tkReplaceText);
    EXPECT_FALSE(o.tasks[i]->MatchCase);
    EXPECT_TRUE(o.tasks[i]->WholeWords && o.tasks[i]->Everywhere);
  }

  std::ofstream(list) << "cat,dog\n,empty\ntoo,many,cells\n";
  try {
    ParseOptions({"--replace-list", list.string(), "x"}, nullptr);
    ADD_FAILURE() << "a bad list was accepted";
  } catch (const UsageError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("nothing added"), std::string::npos) << message;
    EXPECT_NE(message.find("line 2: the find text is empty"), std::string::npos) << message;
    EXPECT_NE(message.find("line 3: 3 columns"), std::string::npos) << message;
  }
  fs::remove(list);
  EXPECT_THROW(ParseOptions({"--replace-list", "/no/such/list.csv", "x"}, nullptr), UsageError);
}

// --wildcards: the list's tasks use wildcards; a pattern Word refuses stops the run before
// it starts, with Word's message.
TEST(BatchOptions, WildcardListsAndPatternsWordRefuses) {
  const fs::path list = fs::temp_directory_path() / ("plenwick-wild-" + std::to_string(::getpid()) + ".csv");
  std::ofstream(list) << "(John) (Smith),\\2 \\1\n";
  const auto o = ParseOptions({"--replace-list", list.string(), "--wildcards", "docs"}, nullptr);
  ASSERT_EQ(o.tasks.size(), 1u);
  EXPECT_TRUE(o.tasks[0]->MatchWildcards);
  EXPECT_THROW(ParseOptions({"--replace-list", list.string(), "--wildcards", "--match-case", "x"}, nullptr),
               UsageError);
  std::ofstream(list) << "[z-a],x\n";
  try {
    ParseOptions({"--replace-list", list.string(), "--wildcards", "x"}, nullptr);
    ADD_FAILURE() << "a range Word refuses was accepted";
  } catch (const UsageError& e) {
    EXPECT_STREQ(e.what(), "The Find What text contains a Range that is not valid.");
  }
  // Without --wildcards the same text is plain text.
  EXPECT_NO_THROW(ParseOptions({"--replace-list", list.string(), "x"}, nullptr));
  EXPECT_THROW(ParseOptions({"--task", R"({"kind":"tkReplaceText","FindText":"(a","MatchWildcards":true})", "x"},
                            nullptr),
               UsageError);
  fs::remove(list);
}

class DocumentWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("plenwick-walk-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* dir : {"", "b", "a", "a/deep"}) fs::create_directories(root / dir);
    for (const char* file : {"z.docx", "A.DOC", "b/1.doc", "a/2.docx", "a/deep/3.doc", "a/x.txt",
                             ".hidden.docx"}) {
      std::ofstream(root / file) << "x";
    }
  }
  void TearDown() override { fs::remove_all(root); }
  std::vector<std::string> Names(const WalkResult& r) {
    std::vector<std::string> names;
    for (const auto& p : r.documents) names.push_back(fs::relative(p, root).generic_string());
    return names;
  }
  fs::path root;
};

TEST_F(DocumentWalkTest, DepthFirstOnePassPerFilter) {
  const auto r = CollectDocuments({root.string()}, {"*.docx", "*.doc"}, true);
  EXPECT_EQ(Names(r), (std::vector<std::string>{".hidden.docx", "z.docx", "a/2.docx", "A.DOC",
                                                "a/deep/3.doc", "b/1.doc"}));
  // "*.doc" also finds ".docx" files, as a Windows file search does; ";" separates patterns.
  const auto flat = CollectDocuments({root.string()}, {"*.doc"}, false);
  EXPECT_EQ(Names(flat), (std::vector<std::string>{".hidden.docx", "A.DOC", "z.docx"}));
  std::ofstream(root / "c.dot").put('x');
  const auto two = CollectDocuments({root.string()}, {"*.dot;A.*"}, false);
  EXPECT_EQ(Names(two), (std::vector<std::string>{"A.DOC", "c.dot"}));
}

TEST_F(DocumentWalkTest, WordsOwnerFilesAreNeverFound) {
  for (const char* file : {"~$z.docx", "a/~$2.docx", "~$wner.doc", "~z.docx"}) std::ofstream(root / file) << "x";
  const auto r = CollectDocuments({root.string()}, {"*.docx", "*.doc"}, true);
  EXPECT_EQ(Names(r), (std::vector<std::string>{".hidden.docx", "z.docx", "~z.docx", "a/2.docx",
                                                "A.DOC", "a/deep/3.doc", "b/1.doc"}));
}

TEST_F(DocumentWalkTest, LinkCyclesEndAndDuplicatesAreSkipped) {
  fs::create_directory_symlink(root, root / "a" / "loop");
  const auto r = CollectDocuments({root.string(), (root / "z.docx").string()}, {"*.docx"}, true);
  EXPECT_EQ(Names(r), (std::vector<std::string>{".hidden.docx", "z.docx", "a/2.docx"}));
  const auto missing = CollectDocuments({(root / "nope").string()}, {"*"}, true);
  EXPECT_EQ(missing.problems.size(), 1u);
}

// Folder searches leave out the program's own backups (old_name, old_2_name, ...) unless
// --include-backups is given; a backup named on the command line is still processed.
TEST_F(DocumentWalkTest, BackupsAreLeftOutOfFolderSearchesByDefault) {
  for (const char* file : {"old_z.docx", "a/old_2.docx", "a/old_2_2.docx", "a/OLD_x.docx", "a/older.docx"}) {
    std::ofstream(root / file) << "x";
  }
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> found;
  };
  const std::string folder = root.string();
  const Case cases[] = {
      {{folder}, {".hidden.docx", "z.docx", "a/2.docx", "a/older.docx", "A.DOC", "a/deep/3.doc", "b/1.doc"}},
      {{"--include-backups", folder},
       {".hidden.docx", "old_z.docx", "z.docx", "a/2.docx", "a/OLD_x.docx", "a/old_2.docx",
        "a/old_2_2.docx", "a/older.docx", "A.DOC", "a/deep/3.doc", "b/1.doc"}},
      {{"--exclude", "*er*", "--filter", "*.docx", folder},
       {".hidden.docx", "z.docx", "a/2.docx"}},
      {{"--filter", "*.docx", (root / "old_z.docx").string(), folder},
       {"old_z.docx", ".hidden.docx", "z.docx", "a/2.docx", "a/older.docx"}},
  };
  for (const auto& c : cases) {
    const BatchOptions options = ParseOptions(c.args, nullptr);
    WalkResult found;
    found.documents = FindDocuments(options);
    EXPECT_EQ(Names(found), c.found) << c.args.front();
  }
}

}  // namespace
}  // namespace plenwick::cli
