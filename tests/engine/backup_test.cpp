// The "old_" backups of a run: made just before the save from the file as the pass opened
// it, only for a document that is saved; a document that fails or that nothing changed
// keeps the backup it had; "Keep earlier backups" keeps every generation.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/backup_copy.h"
#include "engine/save_checks.h"
#include "engine_fixture.h"

namespace plenwick::testing {
namespace {

using automation::Variant;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class BackupTest : public ::testing::Test, public EngineTest {
 protected:
  // The recording provider again, declaring that it tells whether a document has a
  // password, as the built-in engine does.
  void TellsPasswords() {
    automation::RegisterProvider(kProgId, "recording", 0, [this] { return word.Application(); },
                                 {/*hasPassword=*/true});
  }
  int Count(const std::string& part) const {
    int n = 0;
    for (const auto& line : word.Calls(true)) n += line.find(part) != std::string::npos;
    return n;
  }
};

TEST_F(BackupTest, MadeJustBeforeTheSaveFromTheFileAsItWasOpened) {
  const std::string doc = Document("report.docx", "original");
  std::ofstream(folder / "old_report.docx") << "stale backup";
  host.rows = {{doc}};
  host.backup = true;
  host.AddTask(engine::tkReplaceText);
  bool backupBeforeSave = false;
  word.onCall = [&](const std::string& line) {
    if (line.find(" call SaveAs(") == std::string::npos) return;
    backupBeforeSave = ReadFile(folder / "old_report.docx") == "original";
    std::ofstream(doc) << "saved by the word processor";
  };
  engine.Run();
  ASSERT_FALSE(engine.Outcomes()[0].failed) << engine.Outcomes()[0].error;
  EXPECT_TRUE(backupBeforeSave);
  EXPECT_EQ(ReadFile(folder / "old_report.docx"), "original");  // an older backup is replaced
  EXPECT_EQ(engine.Results().documents[0].backupPath, (folder / "old_report.docx").string());
  EXPECT_FALSE(fs::exists(folder / "old_report.docx.plenwick-tmp"));
}

TEST_F(BackupTest, ADocumentThatChangedDuringThePassFailsAndKeepsItsBackup) {
  const std::string doc = Document("report.docx", "original");
  std::ofstream(folder / "old_report.docx") << "earlier backup";
  host.rows = {{doc}};
  host.backup = true;
  host.AddTask(engine::tkReplaceText);
  word.onCall = [&](const std::string& line) {
    if (line.find(" call Open(") != std::string::npos) std::ofstream(doc) << "changed by someone else";
  };
  engine.Run();
  ASSERT_TRUE(engine.Outcomes()[0].failed);
  EXPECT_EQ(engine.Outcomes()[0].error,
            "The document cannot be saved: another program changed or replaced it during the "
            "run; it was left as it is");
  EXPECT_EQ(ReadFile(folder / "old_report.docx"), "earlier backup");
  EXPECT_EQ(Count("SaveAs"), 0);
  EXPECT_TRUE(engine.Results().documents[0].backupPath.empty());
}

TEST_F(BackupTest, ABackupThatCannotBeMadeLeavesTheDocumentUnsaved) {
  const std::string doc = Document("report.docx");
  fs::create_directory(folder / "old_report.docx");  // a folder stands where the copy must go
  host.rows = {{doc}};
  host.backup = true;
  host.AddTask(engine::tkSetFontSize);
  engine.Run();
  ASSERT_EQ(engine.Outcomes().size(), 1u);
  EXPECT_TRUE(engine.Outcomes()[0].failed);
  EXPECT_EQ(engine.Outcomes()[0].error.rfind("backup could not be made: ", 0), 0u)
      << engine.Outcomes()[0].error;
  EXPECT_EQ(Count("SaveAs"), 0);
  EXPECT_EQ(Count("Word.ActiveDocument call Close(int:0"), 1);  // closed unsaved
  EXPECT_TRUE(fs::is_directory(folder / "old_report.docx"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

// The two runs of the issue: a run with a password encrypted the documents and left their
// clear backups; a second run without it fails on every document and must keep them.
TEST_F(BackupTest, ASecondRunThatFailsKeepsTheBackupsOfTheFirst) {
  const std::string a = Document("a.docx", "clear a");
  const std::string b = Document("b.docx", "clear b");
  host.rows = {{a}, {b}};
  host.backup = true;
  host.password = "secret";
  host.AddTask(engine::tkReplaceText);
  word.onCall = [&](const std::string& line) {
    if (line.find(" call SaveAs(") == std::string::npos) return;
    const std::string path = line.find(a) != std::string::npos ? a : b;
    std::ofstream(path) << "encrypted";
  };
  engine.Run();
  ASSERT_EQ(engine.FailedCount(), 0);
  EXPECT_EQ(ReadFile(folder / "old_a.docx"), "clear a");
  EXPECT_EQ(ReadFile(folder / "old_b.docx"), "clear b");

  host.password.clear();
  word.FailAt("Word.Documents call Open", "The document is password-protected.", 1);
  word.FailAt("Word.Documents call Open", "The document is password-protected.", 1);
  engine.Run();
  EXPECT_EQ(engine.FailedCount(), 2);
  EXPECT_EQ(ReadFile(folder / "old_a.docx"), "clear a");
  EXPECT_EQ(ReadFile(folder / "old_b.docx"), "clear b");
  EXPECT_EQ(ReadFile(a), "encrypted");
}

TEST_F(BackupTest, ADocumentNoTaskChangedKeepsItsBackup) {
  TellsPasswords();
  word.Script("Word.ActiveDocument HasPassword", Variant::Boolean(true));
  struct Case {
    const char* what;
    std::vector<engine::TaskKind> tasks;
    Variant replaceAnswer;  // what Execute answers; empty: not scripted
    std::string password;
    bool backedUp;
  };
  const Case cases[] = {
      {"counts only", {engine::tkWordCount, engine::tkLetterCount}, {}, "", false},
      {"a replace that counted nothing", {engine::tkReplaceText, engine::tkWordCount}, Variant(int32_t{0}), "", false},
      {"a replace that changed places", {engine::tkReplaceText}, Variant(int32_t{2}), "", true},
      {"a replace that does not tell", {engine::tkReplaceText}, Variant::Boolean(true), "", true},
      {"its own password again", {engine::tkWordCount}, {}, "secret", false},
      {"no task at all", {}, {}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string doc = Document("report.docx", "now");
    std::ofstream(folder / "old_report.docx", std::ios::trunc) << "first";
    host.rows = {{doc}};
    host.backup = true;
    host.password = c.password;
    host.tasks.clear();
    for (const auto kind : c.tasks) host.AddTask(kind);
    if (!c.replaceAnswer.isEmpty()) word.Script("Word.Selection.Find Execute", c.replaceAnswer);
    engine.Run();
    ASSERT_FALSE(engine.Outcomes()[0].failed) << engine.Outcomes()[0].error;
    EXPECT_EQ(ReadFile(folder / "old_report.docx"), c.backedUp ? "now" : "first");
    EXPECT_EQ(engine.Results().documents[0].backupPath.empty(), !c.backedUp);
  }
}

TEST_F(BackupTest, WouldBeSavedWhenATaskChangedOrDidNotTellOrThePasswordIsNew) {
  using engine::ChangeCount;
  using engine::Protection;
  struct Case {
    std::vector<ChangeCount> tasks;
    std::string password;
    Protection before;
    bool canHoldPassword;
    bool saved;
  };
  const Case cases[] = {
      {{}, "", Protection::NotAsked, true, false},
      {{ChangeCount{}, ChangeCount::Counted(0)}, "", Protection::NotAsked, true, false},
      {{ChangeCount::Counted(0), ChangeCount::Counted(1)}, "", Protection::NotAsked, true, true},
      {{ChangeCount::Counted(-1)}, "", Protection::NotAsked, true, true},
      {{ChangeCount::NotKnown()}, "", Protection::Protected, true, true},
      {{ChangeCount::Counted(0)}, "pw", Protection::Protected, true, false},
      {{ChangeCount::Counted(0)}, "pw", Protection::Unprotected, true, true},
      {{ChangeCount::Counted(0)}, "pw", Protection::NotAsked, true, true},
      {{ChangeCount::Counted(0)}, "pw", Protection::Unprotected, false, false},  // RTF
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    engine::DocumentChanges changes;
    changes.tasks = c.tasks;
    changes.before = c.before;
    EXPECT_EQ(engine::WouldBeSaved(changes, c.password, c.canHoldPassword), c.saved) << "case " << i;
  }
}

TEST_F(BackupTest, KeepingEarlierBackupsGivesEachRunTheNextFreeName) {
  const std::string doc = Document("report.docx", "version 1");
  host.rows = {{doc}};
  host.backup = true;
  host.AddTask(engine::tkReplaceText);
  int version = 1;
  word.onCall = [&](const std::string& line) {
    if (line.find(" call SaveAs(") != std::string::npos) std::ofstream(doc) << "version " << ++version;
  };
  // Four runs that keep earlier backups.
  std::vector<std::string> made;
  for (int run = 0; run < 4; ++run) {
    SetupRun keeping(host, kProgId);
    keeping.SetKeepBackups(true);
    keeping.Run();
    ASSERT_FALSE(keeping.Outcomes()[0].failed) << keeping.Outcomes()[0].error;
    made.push_back(fs::path(keeping.Results().documents[0].backupPath).filename().string());
    if (run == 1) fs::remove(folder / "old_2_report.docx");  // a gap is filled first
  }
  EXPECT_EQ(made, (Lines{"old_report.docx", "old_2_report.docx", "old_2_report.docx",
                         "old_3_report.docx"}));
  EXPECT_EQ(ReadFile(folder / "old_report.docx"), "version 1");
  EXPECT_EQ(ReadFile(folder / "old_2_report.docx"), "version 3");
  EXPECT_EQ(ReadFile(folder / "old_3_report.docx"), "version 4");
  // Without the option the newest replaces old_report.docx and the others stay.
  engine.Run();
  EXPECT_EQ(ReadFile(folder / "old_report.docx"), "version 5");
  EXPECT_EQ(ReadFile(folder / "old_3_report.docx"), "version 4");
}

TEST(BackupNames, GenerationsBesideTheDocument) {
  EXPECT_EQ(engine::BackupPathFor("/docs/report.doc", 1), "/docs/old_report.doc");
  EXPECT_EQ(engine::BackupPathFor("/docs/report.doc", 2), "/docs/old_2_report.doc");
  EXPECT_EQ(engine::BackupPathFor("/docs/report.doc", 12), "/docs/old_12_report.doc");
  EXPECT_EQ(engine::BackupPathFor("report.doc", 3), "old_3_report.doc");
}

}  // namespace
}  // namespace plenwick::testing
