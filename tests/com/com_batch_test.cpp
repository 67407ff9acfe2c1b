// A whole run over several documents through the fake Word.

#include <fstream>

#include "com_fixture.h"

namespace plenwick::testing {
namespace {

class ComBatch : public ComTest {};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_P(ComBatch, RunBatchOverSeveralDocuments) {
  const std::string a = Document("a.docx");
  const std::string b = Document("b.docx");
  const std::string c = Document("c.docx");
  const std::string skipped = Document("d.docx");
  std::ofstream(folder_ / "old_a.docx") << "stale backup";
  host.rows = {{a}, {b}, {skipped, false}, {c}};
  host.backup = true;
  host.AddTask(engine::tkReplaceText);
  host.AddTask(engine::tkWordCount);
  host.AddTask(engine::tkLetterCount);
  Script("Word.ActiveDocument ComputeStatistics(0)", int32_t{10});
  Script("Word.ActiveDocument ComputeStatistics(3)", int32_t{50});
  FailAt("Word.Selection.Find call Execute", "The document is locked.", 2);
  const int32_t before = LiveObjects();

  engine.Run();

  EXPECT_EQ(engine.ReportLines(),
            (Lines{a, "10", "50", b, "unknown", "unknown", c, "10", "50"}));
  EXPECT_EQ(engine.FailedCount(), 1);
  EXPECT_EQ(engine.Outcomes()[1].error, "The document is locked.");
  EXPECT_EQ(engine.TotalWords(), 20);
  EXPECT_EQ(engine.TotalLetters(), 100);
  EXPECT_EQ(ReadFile(folder_ / "old_a.docx"), "doc");  // an older backup is replaced
  EXPECT_TRUE(std::filesystem::exists(folder_ / "old_c.docx"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "old_d.docx"));

  Lines saves, opens;
  for (const auto& line : Log()) {
    if (line.find(" call SaveAs(") != std::string::npos) saves.push_back(line);
    if (line.find(" call Open(") != std::string::npos) opens.push_back(line);
  }
  EXPECT_EQ(saves, (Lines{"Word.ActiveDocument call SaveAs(&bstr:\"" + a + "\")",
                          "Word.ActiveDocument call SaveAs(&bstr:\"" + c + "\")"}));
  EXPECT_EQ(opens.size(), 3u);
  EXPECT_EQ(Log().back(),
            "Word call Quit(i4:0, &variant(error:0x80020004), &variant(error:0x80020004))");
  EXPECT_EQ(LiveObjects(), before);
}

// A preview through Word: every task runs, nothing is saved or protected, and Word's
// Boolean answer to Execute leaves the change count not known rather than guessed.
TEST_P(ComBatch, PreviewClosesEveryDocumentUnsavedAndCountsNothing) {
  const std::string a = Document("a.docx");
  host.rows = {{a}};
  host.backup = true;
  host.password = "pw";
  host.AddTask(engine::tkReplaceText);
  Script("Word.Selection.Find Execute", automation::Variant::Boolean(true));
  Script("Word.ActiveDocument HasPassword", automation::Variant::Boolean(false));
  engine.SetPreview(true);
  engine.Run();

  ASSERT_EQ(engine.FailedCount(), 0) << engine.Outcomes()[0].error;
  EXPECT_EQ(engine.Changes()[0].tasks[0].state, engine::ChangeCount::State::NotKnown);
  EXPECT_TRUE(engine.Changes()[0].newlyProtected);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "old_a.docx"));
  for (const auto& line : Log()) {
    EXPECT_EQ(line.find("SaveAs"), std::string::npos) << line;
    EXPECT_EQ(line.find("put Password"), std::string::npos) << line;
  }
  int closes = 0;
  for (const auto& line : Log()) {
    closes += line.find("Word.ActiveDocument call Close(i4:0") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(closes, 1);
}

PLENWICK_ON_BOTH_SERVERS(ComBatch);

}  // namespace
}  // namespace plenwick::testing
