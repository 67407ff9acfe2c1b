// Preview runs and what each task changed: the calls a preview makes and leaves out,
// the change counts the word processor gives (or does not), protection, and the report
// and spreadsheet made from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/count_report.h"
#include "engine/preview_report.h"
#include "engine/results_csv.h"
#include "engine_fixture.h"

namespace plenwick::testing {
namespace {

using Lines = std::vector<std::string>;
using automation::Variant;
using engine::ChangeCount;
using engine::Protection;
namespace fs = std::filesystem;

class PreviewTest : public ::testing::Test, public EngineTest {
 protected:
  int CountCalls(const std::string& part) const {
    const Lines calls = word.Calls(true);
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }
};

TEST_F(PreviewTest, APreviewRunsEveryTaskButSavesBacksUpAndProtectsNothing) {
  const std::string doc = Document("a.docx", "original");
  host.rows = {{doc}};
  host.password = "secret";
  host.backup = true;
  host.AddTask(engine::tkReplaceText);
  host.AddTask(engine::tkWordCount);
  word.Script("Word.ActiveDocument HasPassword", Variant::Boolean(false));
  engine.SetPreview(true);
  engine.Run();

  // The tasks' own sequences are those of a real run.
  EXPECT_EQ(CountCalls("Word.Selection.Find call Execute(Replace:=int:2)"), 1);
  EXPECT_EQ(CountCalls("ComputeStatistics(int:0)"), 2);
  EXPECT_EQ(CountCalls("SaveAs"), 0);
  EXPECT_EQ(CountCalls("put Password"), 0);
  EXPECT_EQ(CountCalls("Word.ActiveDocument call Close(int:0, error:0x80020004&, error:0x80020004&)"), 1);
  EXPECT_FALSE(fs::exists(folder / "old_a.docx"));
  ASSERT_EQ(engine.Changes().size(), 1u);
  EXPECT_EQ(engine.Changes()[0].before, Protection::Unprotected);
  EXPECT_TRUE(engine.Changes()[0].newlyProtected);
  EXPECT_EQ(engine.NewlyProtectedCount(), 1);

  // The next real run saves, backs up and protects as before.
  engine.SetPreview(false);
  word.ClearCalls();
  engine.Run();
  EXPECT_EQ(CountCalls("SaveAs"), 1);
  EXPECT_EQ(CountCalls("put Password(str:\"secret\")"), 1);
  EXPECT_TRUE(fs::exists(folder / "old_a.docx"));
}

TEST_F(PreviewTest, ARealRunAsksNoProviderWithoutTheExtraWhetherItHasAPassword) {
  host.rows = {{Document("a.docx")}};
  host.password = "secret";
  engine.Run();
  EXPECT_EQ(CountCalls("HasPassword"), 0);
  EXPECT_EQ(engine.Changes()[0].before, Protection::NotAsked);
  EXPECT_FALSE(engine.Changes()[0].newlyProtected);
  EXPECT_EQ(engine.ProtectionNotKnownCount(), 1);

  // A provider that declares the member is asked, before the password is put.
  automation::RegisterProvider(kProgId, "recording", 0, [this] { return word.Application(); },
                               {/*hasPassword=*/true});
  word.ClearCalls();
  word.Script("Word.ActiveDocument HasPassword", Variant::Boolean(true));
  engine.Run();
  const Lines calls = word.Calls(true);
  const auto asked = std::find(calls.begin(), calls.end(), "Word.ActiveDocument get HasPassword()");
  const auto put = std::find(calls.begin(), calls.end(),
                             "Word.ActiveDocument put Password(str:\"secret\")");
  ASSERT_NE(asked, calls.end());
  EXPECT_LT(asked, put);
  EXPECT_EQ(engine.Changes()[0].before, Protection::Protected);
  EXPECT_EQ(engine.NewlyProtectedCount(), 0);
}

TEST_F(PreviewTest, WithoutAPasswordNothingIsAskedAndNothingNewlyProtected) {
  host.rows = {{Document("a.docx")}};
  engine.SetPreview(true);
  engine.Run();
  EXPECT_EQ(CountCalls("HasPassword"), 0);
  EXPECT_FALSE(engine.PasswordGiven());
  EXPECT_EQ(engine.NewlyProtectedCount(), 0);
  EXPECT_EQ(engine.ProtectionNotKnownCount(), 0);
}

TEST_F(PreviewTest, AProviderThatCannotTellLeavesProtectionOpenAndTheDocumentGoesOn) {
  host.rows = {{Document("a.docx")}};
  host.password = "secret";
  word.FailAt("Word.ActiveDocument get HasPassword", "Unknown name.");
  engine.SetPreview(true);
  engine.Run();
  EXPECT_FALSE(engine.Outcomes()[0].failed);
  EXPECT_EQ(engine.Changes()[0].before, Protection::NotAsked);
  EXPECT_EQ(engine.ProtectionNotKnownCount(), 1);
}

TEST_F(PreviewTest, ChangeCountsComeFromWhatExecuteAnswers) {
  const std::string a = Document("a.docx");
  const std::string b = Document("b.docx");
  const std::string c = Document("c.docx");
  host.rows = {{a}, {b}, {c}};
  host.AddTask(engine::tkReplaceText);
  host.AddTask(engine::tkWordCount);
  host.AddTask(engine::tkRemoveHighlighting);
  host.AddTask(engine::tkSetFontSize);
  // Per document: a counting provider (an integer), Word (a Boolean), a failure at the
  // second replace.
  int opened = 0;
  word.onCall = [&](const std::string& line) {
    if (line.find(" call Open(") != std::string::npos) ++opened;
    if (line.find("call Execute") == std::string::npos) return;
    if (opened == 1) word.Script("Word.Selection.Find Execute", int32_t{3});
    if (opened == 2) word.Script("Word.Selection.Find Execute", Variant::Boolean(true));
  };
  word.FailAt("Word.Selection.Find call Execute", "Find failed.", 6);
  engine.Run();

  ASSERT_EQ(engine.Changes().size(), 3u);
  auto cells = [&](size_t d) {
    Lines texts;
    for (const auto& cell : engine.Changes()[d].tasks) texts.push_back(engine::ChangeText(cell, "?", "-"));
    return texts;
  };
  EXPECT_EQ(cells(0), (Lines{"3", "-", "3", "?"}));  // set font size gives no count
  EXPECT_EQ(cells(1), (Lines{"?", "-", "?", "?"}));
  EXPECT_EQ(cells(2), (Lines{"?", "-", "-", "-"}));  // failed at its second replace
  EXPECT_TRUE(engine.Outcomes()[2].failed);

  const auto totals = engine::ChangeTotals(engine.Changes(), engine.RunTaskCount());
  EXPECT_EQ(totals[0].state, ChangeCount::State::NotKnown);  // never a partial sum
  EXPECT_EQ(totals[1].state, ChangeCount::State::NotTaken);
}

TEST_F(PreviewTest, TotalsAndTheFlagForAReplaceThatChangedNothing) {
  std::vector<engine::DocumentChanges> documents(2);
  documents[0].tasks = {ChangeCount::Counted(2), ChangeCount::Counted(0), {}};
  documents[1].tasks = {ChangeCount::Counted(5), ChangeCount::Counted(0), {}};
  const auto totals = engine::ChangeTotals(documents, 3);
  EXPECT_EQ(totals[0].count, 7);
  EXPECT_TRUE(engine::ChangedNothing(engine::tkReplaceText, totals[1]));
  EXPECT_FALSE(engine::ChangedNothing(engine::tkReplaceText, totals[0]));
  EXPECT_FALSE(engine::ChangedNothing(engine::tkSetFontSize, totals[1]));  // not a replace
  EXPECT_FALSE(engine::ChangedNothing(engine::tkReplaceText, totals[2]));  // never counted
  EXPECT_FALSE(engine::ChangedNothing(engine::tkReplaceText, ChangeCount::NotKnown()));
}

TEST_F(PreviewTest, ThePreviewReportSaysSoAtItsTopAndEndsWithTotalsAndNewProtection) {
  const std::string a = Document("a.docx");
  const std::string b = Document("b.docx");
  host.rows = {{a}, {b}};
  host.password = "secret";
  host.AddTask(engine::tkReplaceText);
  host.AddTask(engine::tkReplaceText);
  host.AddTask(engine::tkWordCount);
  word.Script("Word.Selection.Find Execute", int32_t{0});
  word.Script("Word.ActiveDocument ComputeStatistics(0)", int32_t{10});
  int opened = 0;
  word.onCall = [&](const std::string& line) {
    if (line.find(" call Open(") != std::string::npos) ++opened;
    if (line.find("HasPassword") != std::string::npos) {
      word.Script("Word.ActiveDocument HasPassword", Variant::Boolean(opened == 2));
    }
  };
  engine.SetPreview(true);
  engine.Run();

  const Lines lines =
      engine::BuildPreviewReport(engine, "2009-03-17 14:03:27", {"colour", "", "Word Count"});
  const Lines plain = engine::BuildReport(engine, "2009-03-17 14:03:27");
  ASSERT_GT(lines.size(), plain.size() + 2);
  EXPECT_EQ(lines[0], engine::kPreviewHeading);
  EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 2 + plain.size()), plain);
  EXPECT_EQ(Lines(lines.begin() + 2 + plain.size(), lines.end()),
            (Lines{"", "Changes by task:", "1. colour: 0 places - changed nothing in any document",
                   "2. Find/Replace Text: 0 places - changed nothing in any document", "",
                   "A real run would newly protect 1 document with the password:", "  " + a}));
}

TEST_F(PreviewTest, TheResultsSpreadsheet) {
#ifdef _WIN32
  // Windows file names cannot hold '"': the comma is left to be quoted there.
  const char* name = "a, b.docx";
  const char* quotedName = "\"a, b.docx\"";
#else
  const char* name = "a, \"b\".docx";
  const char* quotedName = "\"a, \"\"b\"\".docx\"";
#endif
  const std::string a = Document(name);
  host.rows = {{a}};
  host.AddTask(engine::tkWordCount);
  host.AddTask(engine::tkReplaceText);
  word.Script("Word.ActiveDocument ComputeStatistics(0)", int32_t{12});
  word.Script("Word.Selection.Find Execute", int32_t{4});
  engine.Run();
  const std::string csv = engine::BuildResultsCsv(engine, {"Word Count", "Find, \"it\""});
  const std::string folderText = engine::FolderOf(a);
  EXPECT_EQ(folderText, folder.string());
  EXPECT_EQ(csv, "\xEF\xBB\xBF"
                 "Folder,File name,Words,Letters,Status,Error,Engine,Word Count,\"Find, \"\"it\"\"\"\r\n" +
                     folderText + "," + quotedName + ",12,,ok,,recording,,4\r\n");
}

TEST(FolderOfTest, KeepsRootsWhole) {
  EXPECT_EQ(engine::FolderOf("/a/b.docx"), "/a");
  EXPECT_EQ(engine::FolderOf("/b.docx"), "/");
  EXPECT_EQ(engine::FolderOf("b.docx"), "");
}

}  // namespace
}  // namespace plenwick::testing
