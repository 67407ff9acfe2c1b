// The batch run and the document pass: order, skipping, failures, backups, totals.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/batch_engine.h"
#include "engine_fixture.h"

namespace plenwick::testing {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

class BatchRunTest : public ::testing::Test, public EngineTest {};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(BatchRunTest, DocumentPassCallSequence) {
  const std::string doc = Document("a.docx");
  host.rows = {{doc}};
  host.password = "secret";
  engine.Run();
  EXPECT_EQ(word.Calls(true),
            (Lines{"Word put Visible(bool:0)",
                   "Word get AutomationSecurity()",
                   "Word put AutomationSecurity(int:3)",
                   "Word put DisplayAlerts(int:0)",
                   "Word get Documents()",
                   "Word.Documents call Open(FileName:=str:\"" + doc +
                       "\"&, PasswordDocument:=str:\"secret\"&, ConfirmConversions:=bool:0, "
                       "AddToRecentFiles:=bool:0, WritePasswordDocument:=str:\"secret\"&, "
                       "NoEncodingDialog:=bool:-1)",
                   "Word get ActiveDocument()",
                   "Word.ActiveDocument put Password(str:\"secret\")",
                   "Word.ActiveDocument call SaveAs(str:\"" + doc + "\"&)",
                   "Word get ActiveDocument()",
                   "Word.ActiveDocument call Close(int:0, error:0x80020004&, error:0x80020004&)",
                   "Word put AutomationSecurity(int:1)",
                   "Word call Quit(int:0, error:0x80020004&, error:0x80020004&)"}));
  EXPECT_EQ(engine.ReportLines(), (Lines{doc, "unknown", "unknown"}));
}

TEST_F(BatchRunTest, QuitReleasesWord) {
  engine::RunRequest request;
  request.progId = kProgId;
  engine::BatchEngine pass(request);
  pass.StartWordProcessor();
  EXPECT_TRUE(pass.HoldsWord());
  pass.QuitWordProcessor();
  EXPECT_FALSE(pass.HoldsWord());
}

TEST_F(BatchRunTest, EmptyListStillStartsHidesAndQuitsWord) {
  engine.Run();
  EXPECT_EQ(word.Calls(true),
            (Lines{"Word put Visible(bool:0)", "Word get AutomationSecurity()",
                   "Word put AutomationSecurity(int:3)", "Word put DisplayAlerts(int:0)",
                   "Word put AutomationSecurity(int:1)",
                   "Word call Quit(int:0, error:0x80020004&, error:0x80020004&)"}));
  EXPECT_TRUE(engine.ReportLines().empty());
  EXPECT_EQ(engine.TotalWords(), 0);
}

// Which rows the window selects and how its progress moves: tests/ui_pages.
TEST_F(BatchRunTest, OpensOnlyCheckedExistingFiles) {
  const std::string a = Document("a.docx");
  const std::string b = Document("b.docx");
  fs::create_directory(folder / "sub.docx");
  host.rows = {{a, false}, {(folder / "gone.docx").string()}, {(folder / "sub.docx").string()},
               {b}};
  host.AddTask(engine::tkWordCount);
  engine.Run();
  // Only b was opened; missing files and folders leave no triple.
  EXPECT_EQ(engine.ReportLines(), (Lines{b, "unknown", "unknown"}));
  int opens = 0;
  for (const auto& line : word.Calls()) opens += line.find(" call Open(") != std::string::npos;
  EXPECT_EQ(opens, 1);
}

TEST_F(BatchRunTest, AFailedDocumentIsClosedUnsavedRecordedAndTheRunGoesOn) {
  const std::string a = Document("a.docx");
  const std::string b = Document("b.docx");
  host.rows = {{a}, {b}};
  host.AddTask(engine::tkReplaceText);
  word.FailAt("Word.Selection.Find call Execute", "The find text is too long.");
  engine.Run();

  const Lines calls = word.Calls();
  const auto secondOpen = std::find_if(calls.begin(), calls.end(), [&](const std::string& l) {
    return l.find("call Open(FileName:=str:\"" + b) != std::string::npos;
  });
  const Lines firstDocument(calls.begin(), secondOpen);
  EXPECT_EQ(firstDocument.back(),
            "Word.ActiveDocument call Close(int:0, error:0x80020004&, error:0x80020004&)");
  EXPECT_EQ(std::count_if(firstDocument.begin(), firstDocument.end(),
                          [](const std::string& l) { return l.find("SaveAs") != std::string::npos; }),
            0);
  ASSERT_EQ(engine.Outcomes().size(), 2u);
  EXPECT_TRUE(engine.Outcomes()[0].failed);
  EXPECT_EQ(engine.Outcomes()[0].error, "The find text is too long.");
  EXPECT_FALSE(engine.Outcomes()[1].failed);
  EXPECT_EQ(engine.FailedCount(), 1);
  EXPECT_EQ(engine.ReportLines(), (Lines{a, "unknown", "unknown", b, "unknown", "unknown"}));
}

TEST_F(BatchRunTest, AFailedOpenClosesNothing) {
  host.rows = {{Document("a.docx")}};
  word.FailAt("Word.Documents call Open", "The password is incorrect.");
  engine.Run();
  for (const auto& line : word.Calls()) EXPECT_EQ(line.find("Close"), std::string::npos) << line;
  EXPECT_EQ(engine.Outcomes()[0].error, "The password is incorrect.");
}

TEST_F(BatchRunTest, BackupReplacesAnOlderOneBeforeWordOpensTheFile) {
  const std::string doc = Document("report.docx", "original");
  std::ofstream(folder / "old_report.docx") << "stale backup";
  host.rows = {{doc}};
  host.backup = true;
  word.onCall = [&](const std::string& line) {
    if (line.find(" call Open(") != std::string::npos) std::ofstream(doc) << "changed by Word";
  };
  engine.Run();
  EXPECT_EQ(ReadFile(folder / "old_report.docx"), "original");
  EXPECT_FALSE(engine.Outcomes()[0].failed);
}

TEST_F(BatchRunTest, ABackupThatCannotBeMadeLeavesTheDocumentAlone) {
  const std::string doc = Document("report.docx");
  fs::create_directory(folder / "old_report.docx");  // a folder stands where the copy must go
  host.rows = {{doc}};
  host.backup = true;
  host.AddTask(engine::tkSetFontSize);
  engine.Run();
  EXPECT_EQ(word.Calls(), (Lines{"Word put Visible(bool:0)", "Word put AutomationSecurity(int:3)",
                                 "Word put DisplayAlerts(int:0)",
                                 "Word put AutomationSecurity(int:1)",
                                 "Word call Quit(int:0, error:0x80020004&, error:0x80020004&)"}));
  ASSERT_EQ(engine.Outcomes().size(), 1u);
  EXPECT_TRUE(engine.Outcomes()[0].failed);
  EXPECT_EQ(engine.Outcomes()[0].error.rfind("backup could not be made: ", 0), 0u)
      << engine.Outcomes()[0].error;
}

TEST_F(BatchRunTest, SecondRunHoldsOnlyItsOwnDocuments) {
  const std::string a = Document("a.docx");
  const std::string b = Document("b.docx");
  host.AddTask(engine::tkWordCount);
  word.Script("Word.ActiveDocument ComputeStatistics(0)", int32_t{5});
  host.rows = {{a}, {b}};
  engine.Run();
  EXPECT_EQ(engine.TotalWords(), 10);
  host.rows = {{b}};
  engine.Run();
  EXPECT_EQ(engine.TotalWords(), 5);
  EXPECT_EQ(engine.ReportLines(), (Lines{b, "5", "unknown"}));
}

TEST_F(BatchRunTest, ZeroIsReportedAsUnknown) {
  host.AddTask(engine::tkWordCount);
  host.AddTask(engine::tkLetterCount);
  word.Script("Word.ActiveDocument ComputeStatistics(0)", int32_t{0});
  word.Script("Word.ActiveDocument ComputeStatistics(3)", int32_t{9});
  host.rows = {{Document("a.docx")}};
  engine.Run();
  EXPECT_EQ(engine.ReportLines()[1], "unknown");
  EXPECT_EQ(engine.ReportLines()[2], "9");
}

TEST_F(BatchRunTest, AnErrorOutsideTheDocumentPassReachesTheCaller) {
  word.FailAt("Word put Visible", "Word refused");
  EXPECT_THROW(engine.Run(), automation::AutomationError);
}

TEST_F(BatchRunTest, WordThatKeepsItsMacrosOnOpensNoDocument) {
  // A Word that refuses to disable macros, or whose setting cannot be read, would run
  // the macros of every document: the run stops before the first one is opened.
  host.rows = {{Document("a.docx")}};
  for (const char* refused : {"Word get AutomationSecurity", "Word put AutomationSecurity"}) {
    SCOPED_TRACE(refused);
    word.ClearCalls();
    word.FailAt(refused, "Word refused");
    EXPECT_THROW(engine.Run(), automation::AutomationError);
    for (const auto& line : word.Calls(true)) {
      EXPECT_EQ(line.find("Documents"), std::string::npos) << line;
    }
  }
}

TEST_F(BatchRunTest, WordsOwnMacroSettingIsPutBackAfterFailedDocuments) {
  word.Script("Word AutomationSecurity", automation::Variant(int32_t{2}));
  host.rows = {{Document("a.docx")}, {Document("b.docx")}};
  word.FailAt("Word.Documents call Open", "Word could not open it", 1);
  word.FailAt("Word.ActiveDocument call SaveAs", "disk full", 1);
  engine.Run();
  EXPECT_EQ(engine.FailedCount(), 2);
  const Lines calls = word.Calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "Word put AutomationSecurity(int:2)");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Word put DisplayAlerts(int:0)"), 1);
}

TEST(BatchRunWithoutProvider, CannotStartWordIsRaised) {
  RunSetup host;
  SetupRun engine(host, "Nobody.Application");
  EXPECT_THROW(engine.Run(), automation::AutomationError);
}

}  // namespace
}  // namespace plenwick::testing
