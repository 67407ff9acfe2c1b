// Every real document of the corpus through the unchanged batch engine: each .docx takes a
// task of every kind, is saved and opens again; every file that is not a usable document
// is refused with a message and left exactly as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "docx_builder.h"
#include "engine_fixture.h"
#include "wordml/builtin_engine.h"
#include "wordml/document/word_document.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = PLENWICK_CORPUS_DIR;
const char* const kRefusedOnPurpose = "poi__test-data__document__ExternalEntityInText.docx";

std::vector<fs::path> FilesIn(const std::string& folder) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(kCorpus / folder)) {
    if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void AddEveryKind(FakeHost& host) {
  host.AddTask(engine::tkSetFontSize).Size = 11.0f;
  auto& size = host.AddTask(engine::tkReplaceFontSize);
  size.Size = 11.0f;
  size.NewSize = 12.0f;
  auto& font = host.AddTask(engine::tkReplaceFont);
  font.Size = 12.0f;
  font.FontName = "Calibri";
  font.NewSize = 12.5f;
  font.NewFontName = "Arial";
  font.NewBold = true;
  host.AddTask(engine::tkWordCount).IncludeNotes = true;
  host.AddTask(engine::tkLetterCount).IncludeSpaces = true;
  host.AddTask(engine::tkRemoveHighlighting);
  auto& text = host.AddTask(engine::tkReplaceText);
  text.FindText = "the";
  text.ReplaceText = "a^tb";
  auto& textFont = host.AddTask(engine::tkReplaceTextAndFont);
  textFont.TextFind = "and";
  textFont.TextReplace = "&^pand";
  textFont.NewTextItalic = true;
}

class CorpusTest : public ::testing::Test {
 protected:
  void SetUp() override { wordml::RegisterBuiltInEngine(); }
  TempFolder folder;
};

TEST_F(CorpusTest, EveryPackageTakesEveryTaskKindAndOpensAgain) {
  FakeHost host;
  AddEveryKind(host);
  const auto files = FilesIn("docx");
  ASSERT_GT(files.size(), 100u);
  for (const auto& f : files) {
    const fs::path copy = folder / f.filename().string();
    fs::copy_file(f, copy);
    host.rows.push_back({copy.string()});
  }
  engine::BatchEngine engine(host);
  engine.RunBatch();
  EXPECT_EQ(engine.ProviderName(), "built-in engine");
  ASSERT_EQ(engine.Outcomes().size(), files.size());
  int failed = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const auto& outcome = engine.Outcomes()[i];
    if (files[i].filename() == kRefusedOnPurpose) {
      // A test file for external entities: a DTD in a part is refused, as Word refuses it.
      EXPECT_TRUE(outcome.failed);
      EXPECT_NE(outcome.error.find("DTD"), std::string::npos) << outcome.error;
      EXPECT_EQ(ReadFile(host.rows[i].path), ReadFile(files[i]));
      continue;
    }
    if (outcome.failed) {
      ++failed;
      ADD_FAILURE() << files[i].filename() << ": " << outcome.error;
      continue;
    }
    // The saved file is a package the engine (and so any reader) can open again.
    EXPECT_NO_THROW(wordml::WordDocument::Open(host.rows[i].path, "")) << files[i].filename();
  }
  EXPECT_EQ(failed, 0);
}

TEST_F(CorpusTest, FilesThatAreNotUsableDocumentsGetAClearErrorAndStayAsTheyWere) {
  FakeHost host;
  AddEveryKind(host);
  std::vector<fs::path> files = FilesIn("malformed");
  for (const auto& f : FilesIn("other-formats")) files.push_back(f);
  std::vector<std::string> originals;
  for (const auto& f : files) {
    const fs::path copy = folder / f.filename().string();
    fs::copy_file(f, copy);
    host.rows.push_back({copy.string()});
    originals.push_back(ReadFile(f));
  }
  engine::BatchEngine engine(host);
  engine.RunBatch();
  ASSERT_EQ(engine.Outcomes().size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    const auto& outcome = engine.Outcomes()[i];
    EXPECT_TRUE(outcome.failed) << files[i].filename();
    EXPECT_GT(outcome.error.size(), 10u) << files[i].filename();
    EXPECT_EQ(ReadFile(host.rows[i].path), originals[i]) << files[i].filename();
  }
  // Nothing but the copies is left in the folder: no temporary file survives a failure.
  EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(folder.path()),
                                              fs::directory_iterator())),
            files.size());
}

}  // namespace
}  // namespace plenwick::testing
