// .rtf and .odt files through the routing application with the built-in readers: a run
// that only counts is answered by the readers, starts no office and leaves every file as
// it was; the first change moves the document to LibreOffice (a recording double here);
// a damaged file fails with the reader's message, naming the built-in engine.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "../engine/engine_fixture.h"
#include "../engine/routing_doubles.h"
#include "automation/provider_registry.h"
#include "office/document_kind.h"
#include "providers/routing_application.h"
#include "wordml/odt/odt_reader.h"
#include "wordml/rtf/rtf_reader.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr const char* kBuiltin = "Test.Readers.Builtin";
constexpr const char* kOffice = "Test.Readers.Office";
constexpr const char* kRouting = "Test.Readers.Routing";
const fs::path kCorpus = PLENWICK_CORPUS;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ReadersRoutingTest : public ::testing::Test, public RoutingDoubles {
 protected:
  ReadersRoutingTest() : RoutingDoubles(kBuiltin, kOffice, kRouting, "plenwick-readers-routing") {}
  void SetUp() override {
    wordml::rtf::RegisterRtfReader();
    wordml::odt::RegisterOdtReader();
    InstallOffice();
  }
  std::string Copy(const fs::path& source) {
    const fs::path target = folder / source.filename();
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    // An old time, so that any write would show.
    fs::last_write_time(target, fs::file_time_type::clock::now() - std::chrono::hours(48));
    return target.string();
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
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

TEST_F(ReadersRoutingTest, CountingTheCorpusStartsNoOfficeAndChangesNoFile) {
  std::map<std::string, std::pair<std::string, fs::file_time_type>> before;
  for (const char* kind : {"rtf", "odt"}) {
    const fs::path source = kCorpus / kind;
    if (!fs::is_directory(source)) GTEST_SKIP() << "corpus not found: " << source;
    for (const auto& entry : fs::directory_iterator(source)) {
      // Encrypted OpenDocument files need the office to decrypt them.
      const office::DocumentKind sniffed = office::SniffDocumentKind(entry.path().string());
      if (office::IsPasswordProtected(entry.path().string(), sniffed)) continue;
      const std::string path = Copy(entry.path());
      host.rows.push_back({path});
      before[path] = {ReadBytes(path), fs::last_write_time(path)};
    }
  }
  ASSERT_FALSE(host.rows.empty());
  // The .odt that is no zip package is left to the built-in engine (its double here).
  for (const char* key : {"Word.ActiveDocument ComputeStatistics(0)", "Word.ActiveDocument ComputeStatistics(3)",
                          "Word.ActiveDocument.Content ComputeStatistics(0)",
                          "Word.ActiveDocument.Content ComputeStatistics(3)"}) {
    builtin.Script(key, automation::Variant(int32_t{1}));
  }
  builtin.Script("Word.ActiveDocument.Footnotes Count", automation::Variant(int32_t{0}));
  builtin.Script("Word.ActiveDocument.Endnotes Count", automation::Variant(int32_t{0}));
  host.AddTask(engine::tkWordCount).IncludeNotes = true;
  host.AddTask(engine::tkLetterCount);
  engine.Run();

  EXPECT_EQ(officeCreated, 0);
  EXPECT_TRUE(office.Calls(true).empty());
  int counted = 0;
  for (const auto& d : engine.Results().documents) {
    EXPECT_FALSE(d.Failed()) << d.path << ": " << d.outcome.error;
    if (d.engine == "built-in engine" && d.words) ++counted;
  }
  EXPECT_EQ(counted, static_cast<int>(host.rows.size()));
  EXPECT_EQ(Count(builtin.Calls(true), "Open("), 1);
  for (const auto& [path, state] : before) {
    EXPECT_EQ(ReadBytes(path), state.first) << path;
    EXPECT_EQ(fs::last_write_time(path), state.second) << path;
  }
}

TEST_F(ReadersRoutingTest, CountsAreTheReadersOwn) {
  const std::string rtf = Write("a.rtf", R"({\rtf1 One two{\footnote\pard three}\par four})");
  host.rows = {{rtf}};
  host.AddTask(engine::tkWordCount).IncludeNotes = true;
  host.AddTask(engine::tkLetterCount);
  engine.Run();
  ASSERT_EQ(engine.FailedCount(), 0) << engine.Outcomes()[0].error;
  EXPECT_EQ(engine.WordCount(), 4);
  EXPECT_EQ(engine.LetterCount(), 10);  // this letter count leaves the notes out
  EXPECT_EQ(officeCreated, 0);
}

TEST_F(ReadersRoutingTest, TheFirstChangeReopensTheDocumentInLibreOffice) {
  const std::string rtf = Write("a.rtf", R"({\rtf1 One two\par three})");
  const std::string odt = Copy(kCorpus / "odt/tika__testStyles.odt");
  for (const std::string& path : {rtf, odt}) {
    if (!fs::exists(path)) continue;
    SCOPED_TRACE(path);
    office.ClearCalls();
    RunSetup changing;
    changing.rows = {{path}};
    changing.AddTask(engine::tkWordCount);
    changing.AddTask(engine::tkSetFontSize).Size = 11;
    SetupRun run(changing, kRouting);
    run.Run();
    ASSERT_EQ(run.FailedCount(), 0) << run.Outcomes()[0].error;
    EXPECT_GT(run.WordCount(), 0);  // counted by the reader, before the change
    const Lines o = office.Calls();
    EXPECT_EQ(Count(o, "Word.Documents call Open(FileName:=str:\"" + path), 1);
    EXPECT_EQ(Count(o, "Word.ActiveDocument.Content.Font put Size("), 1);
    EXPECT_EQ(Count(o, "Word.ActiveDocument call SaveAs("), 1);
    EXPECT_EQ(run.Results().documents[0].engine, "LibreOffice");
  }
  EXPECT_GE(officeCreated, 1);
}

TEST_F(ReadersRoutingTest, ADamagedFileFailsWithTheReadersMessage) {
  const std::string rtf = Write("a.rtf", "{\\rtf1 {\\pict\\bin999 x}}");
  const std::string before = ReadBytes(rtf);
  host.rows = {{rtf}};
  host.AddTask(engine::tkWordCount);
  engine.Run();
  ASSERT_EQ(engine.Outcomes().size(), 1u);
  EXPECT_EQ(engine.Outcomes()[0].error,
            "The RTF document is damaged: a \\bin block runs past the end of the file.");
  EXPECT_EQ(engine.Results().documents[0].errorEngine, "built-in engine");
  EXPECT_EQ(officeCreated, 0);
  EXPECT_EQ(ReadBytes(rtf), before);
}

TEST_F(ReadersRoutingTest, AnEncryptedOpenDocumentFileGoesToLibreOffice) {
  const fs::path encrypted = kCorpus / "odt/tika__testODTEncrypted.odt";
  if (!fs::exists(encrypted)) GTEST_SKIP() << "corpus not found: " << encrypted;
  host.rows = {{Copy(encrypted)}};
  host.password = "tika";
  host.AddTask(engine::tkWordCount);
  engine.Run();
  EXPECT_EQ(officeCreated, 1);
  EXPECT_EQ(Count(office.Calls(), "Word.Documents call Open("), 1);
}

}  // namespace
}  // namespace plenwick::testing
