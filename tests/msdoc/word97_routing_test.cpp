// Word 97-2003 documents through the routing application with the built-in reader: a run
// that only counts is answered by the reader and leaves the files alone, the first change
// moves the document to LibreOffice (a recording double here), and without LibreOffice
// counting still works while changes fail clearly.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../engine/engine_fixture.h"
#include "../engine/routing_doubles.h"
#include "automation/provider_registry.h"
#include "providers/routing_application.h"
#include "wordml/msdoc/word97_reader.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr const char* kBuiltin = "Test.Doc.Builtin";
constexpr const char* kOffice = "Test.Doc.Office";
constexpr const char* kRouting = "Test.Doc.Routing";
const fs::path kCorpus = PLENWICK_CORPUS;
constexpr const char* kLorem = "fmtcorpus__variations__variations__application__msword__lorem-ipsum.doc";

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DocRoutingTest : public ::testing::Test, public RoutingDoubles {
 protected:
  DocRoutingTest() : RoutingDoubles(kBuiltin, kOffice, kRouting, "plenwick-doc-routing") {}
  void SetUp() override { wordml::msdoc::RegisterWord97Reader(); }
  std::string Copy(const fs::path& source, const std::string& name) {
    fs::copy_file(source, folder / name, fs::copy_options::overwrite_existing);
    // An old time, so that any write would show.
    fs::last_write_time(folder / name, fs::file_time_type::clock::now() - std::chrono::hours(48));
    return (folder / name).string();
  }
  static int Count(const Lines& lines, const std::string& part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }

  RunSetup host;
  SetupRun engine{host, kRouting};
};

TEST_F(DocRoutingTest, CountingOnlyNeverStartsLibreOfficeAndNeverWrites) {
  InstallOffice();
  const std::string plain = Copy(kCorpus / "doc" / kLorem, "a.doc");
  const std::string notes = Copy(kCorpus / "doc/poi__test-data__document__footnote.doc", "b.doc");
  const std::string encrypted =
      Copy(kCorpus / "encrypted/poi__test-data__document__password_tika_binaryrc4.doc", "c.doc");
  host.rows = {{plain}, {notes}, {encrypted}};
  host.AddTask(engine::tkWordCount).IncludeNotes = true;
  host.AddTask(engine::tkLetterCount);
  std::map<std::string, std::pair<std::string, fs::file_time_type>> before;
  for (const auto& row : host.rows) before[row.path] = {ReadBytes(row.path), fs::last_write_time(row.path)};

  // The encrypted one fails without its password; with it, it is counted too.
  engine.Run();
  ASSERT_EQ(engine.Outcomes().size(), 3u);
  EXPECT_FALSE(engine.Outcomes()[0].failed) << engine.Outcomes()[0].error;
  EXPECT_FALSE(engine.Outcomes()[1].failed) << engine.Outcomes()[1].error;
  EXPECT_EQ(engine.Outcomes()[2].error, "The password is incorrect. The document cannot be opened.");
  EXPECT_EQ(engine.ReportLines()[1], "654");
  EXPECT_EQ(engine.ReportLines()[2], "3806");
  EXPECT_NE(engine.ReportLines()[4], "unknown");

  RunSetup withPassword;
  withPassword.rows = {{encrypted}};
  withPassword.password = "tika";
  withPassword.AddTask(engine::tkWordCount);
  SetupRun second(withPassword, kRouting);
  second.Run();
  ASSERT_EQ(second.FailedCount(), 0) << second.Outcomes()[0].error;
  EXPECT_EQ(second.WordCount(), 7);

  EXPECT_EQ(officeCreated, 0);
  EXPECT_TRUE(office.Calls(true).empty());
  EXPECT_EQ(Count(builtin.Calls(), "Open("), 0);
  for (const auto& [path, state] : before) {
    EXPECT_EQ(ReadBytes(path), state.first) << path;
    EXPECT_EQ(fs::last_write_time(path), state.second) << path;
  }
}

TEST_F(DocRoutingTest, TheFirstChangeReopensTheDocumentInLibreOffice) {
  InstallOffice();
  const std::string doc = Copy(kCorpus / "doc" / kLorem, "a.doc");
  host.rows = {{doc}};
  host.password = "";
  host.AddTask(engine::tkWordCount);
  host.AddTask(engine::tkSetFontSize).Size = 11;
  host.AddTask(engine::tkLetterCount);
  office.Script("Word.ActiveDocument ComputeStatistics(3)", automation::Variant(3806));
  engine.Run();
  ASSERT_EQ(engine.FailedCount(), 0) << engine.Outcomes()[0].error;
  EXPECT_EQ(engine.WordCount(), 654);  // counted by the reader, before the change
  EXPECT_EQ(officeCreated, 1);

  const Lines o = office.Calls();
  // Opened afresh with the run's arguments, the protection put again, then the change,
  // the later count, the save and the close all went there.
  ASSERT_GE(o.size(), 4u);
  EXPECT_EQ(Count(o, "Word.Documents call Open(FileName:=str:\"" + doc), 1);
  EXPECT_EQ(Count(o, "Word.ActiveDocument put Password(str:\"\")"), 1);
  EXPECT_EQ(Count(o, "Word.ActiveDocument.Content.Font put Size("), 1);
  EXPECT_EQ(Count(office.Calls(true), "Word.ActiveDocument call ComputeStatistics(int:3)"), 1);
  EXPECT_EQ(Count(o, "Word.ActiveDocument call SaveAs("), 1);
  EXPECT_EQ(Count(o, "Word.ActiveDocument call Close("), 1);
  EXPECT_EQ(Count(office.Calls(true), "ComputeStatistics(int:0)"), 0);
  EXPECT_EQ(engine.LetterCount(), 3806);
}

TEST_F(DocRoutingTest, FindAndReplaceGoesToLibreOfficeFromTheSelection) {
  InstallOffice();
  host.rows = {{Copy(kCorpus / "doc" / kLorem, "a.doc")}};
  auto& replace = host.AddTask(engine::tkReplaceText);
  replace.FindText = "lorem";
  replace.ReplaceText = "ipsum";
  engine.Run();
  ASSERT_EQ(engine.FailedCount(), 0) << engine.Outcomes()[0].error;
  EXPECT_EQ(officeCreated, 1);
  EXPECT_EQ(Count(office.Calls(), "Word.Selection.Find call Execute("), 1);
  EXPECT_EQ(Count(office.Calls(), "Word.ActiveDocument call SaveAs("), 1);
}

TEST_F(DocRoutingTest, WithoutLibreOfficeCountsWorkAndChangesFailClearly) {
  const std::string counted = Copy(kCorpus / "doc" / kLorem, "a.doc");
  const std::string changed = Copy(kCorpus / "doc" / kLorem, "b.doc");
  const std::string word95 = Copy(kCorpus / "doc/poi__test-data__document__Word95.doc", "c.doc");
  const std::string before = ReadBytes(changed);
  host.rows = {{counted}};
  host.AddTask(engine::tkWordCount);
  engine.Run();
  ASSERT_EQ(engine.FailedCount(), 0) << engine.Outcomes()[0].error;
  EXPECT_EQ(engine.WordCount(), 654);

  RunSetup changing;
  changing.rows = {{changed}, {word95}};
  changing.AddTask(engine::tkWordCount);
  changing.AddTask(engine::tkSetFontSize).Size = 11;
  SetupRun run(changing, kRouting);
  run.Run();
  ASSERT_EQ(run.Outcomes().size(), 2u);
  EXPECT_EQ(run.Outcomes()[0].error, "Word 97-2003 documents need LibreOffice, which is not installed");
  EXPECT_EQ(run.Outcomes()[1].error, "Word 97-2003 documents need LibreOffice, which is not installed");
  EXPECT_EQ(ReadBytes(changed), before);
}

TEST_F(DocRoutingTest, OlderWordFilesGoStraightToLibreOffice) {
  InstallOffice();
  const std::string word95 = Copy(kCorpus / "doc/poi__test-data__document__Word95.doc", "a.doc");
  host.rows = {{word95}};
  host.AddTask(engine::tkWordCount);
  engine.Run();
  ASSERT_EQ(engine.FailedCount(), 0) << engine.Outcomes()[0].error;
  EXPECT_EQ(officeCreated, 1);
  EXPECT_EQ(Count(office.Calls(), "Word.Documents call Open(FileName:=str:\"" + word95), 1);
  EXPECT_EQ(Count(office.Calls(true), "Word.ActiveDocument call ComputeStatistics(int:0)"), 2);
}

}  // namespace
}  // namespace plenwick::testing
