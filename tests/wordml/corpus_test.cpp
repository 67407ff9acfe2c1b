// Every real document of the corpus through the unchanged batch engine: each .docx takes a
// task of every kind, is saved and opens again; every file that is not a usable document
// is refused with a message and left exactly as it was.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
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

void AddEveryKind(RunSetup& host) {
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
  RunSetup host;
  AddEveryKind(host);
  const auto files = FilesIn("docx");
  ASSERT_GT(files.size(), 100u);
  for (const auto& f : files) {
    const fs::path copy = folder / f.filename().string();
    fs::copy_file(f, copy);
    host.rows.push_back({copy.string()});
  }
  SetupRun engine(host);
  engine.Run();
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
  RunSetup host;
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
  SetupRun engine(host);
  engine.Run();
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

// The corpus files with stories besides the main text (headers, footers, notes, comments,
// text boxes), from the corpus's feature table.
std::vector<fs::path> FilesWithStories() {
  std::ifstream table(kCorpus / "stats.tsv");
  std::string line;
  std::getline(table, line);
  std::vector<fs::path> files;
  while (std::getline(table, line)) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (cells.size() < 28) continue;
    int stories = 0;
    for (int column : {21, 22, 23, 24, 25, 27}) stories += std::atoi(cells[column].c_str());
    if (stories > 0) files.push_back(kCorpus / cells[0]);
  }
  return files;
}

// Every story's text by story type, through StoryRanges and NextStoryRange.
std::vector<std::pair<int, std::string>> StoryTexts(const std::string& path) {
  automation::Variant word = automation::CreateOleObject("Word.Application");
  std::vector<std::pair<int, std::string>> texts;
  try {
    word.Get("Documents").Call("Open", {automation::Variant(path)});
    for (const auto& first : word.Get("ActiveDocument").Get("StoryRanges").Items()) {
      for (automation::Variant r = first; r.isObject(); r = r.Get("NextStoryRange")) {
        texts.emplace_back(r.Get("StoryType").toInt32(), r.Get("Text").toString());
      }
    }
  } catch (...) {
    word.Call("Quit");
    throw;
  }
  word.Call("Quit");
  return texts;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A word of five ASCII letters or more from a story other than the main text.
std::string TermOutsideMainText(const std::vector<std::pair<int, std::string>>& stories) {
  for (const auto& [type, text] : stories) {
    if (type == 1) continue;
    std::string word;
    for (const char c : text + " ") {
      if (std::isalpha(static_cast<unsigned char>(c))) {
        word += c;
      } else if (word.size() >= 5) {
        return word;
      } else {
        word.clear();
      }
    }
  }
  return {};
}

// Everywhere replaces a term taken from a header, footer, note, comment or text box in
// every story: afterwards no story holds it, and the document opens again.
TEST_F(CorpusTest, EverywhereReplacesTheTermInEveryStoryThatHoldsIt) {
  const auto files = FilesWithStories();
  ASSERT_GT(files.size(), 100u);
  int tried = 0;
  for (const auto& f : files) {
    std::vector<std::pair<int, std::string>> before;
    try {
      before = StoryTexts(f.string());
    } catch (const std::exception&) {
      continue;  // files the engine refuses are covered above
    }
    const std::string term = TermOutsideMainText(before);
    if (term.empty()) continue;
    ++tried;
    SCOPED_TRACE(f.filename().string() + ": " + term);
    const fs::path copy = folder / ("everywhere-" + f.filename().string());
    fs::copy_file(f, copy);
    RunSetup host;
    auto& task = host.AddTask(engine::tkReplaceText);
    task.FindText = term;
    task.ReplaceText = "qqzzv";
    task.Everywhere = true;
    host.rows.push_back({copy.string()});
    SetupRun engine(host);
    engine.Run();
    ASSERT_EQ(engine.Outcomes().size(), 1u);
    ASSERT_FALSE(engine.Outcomes()[0].failed) << engine.Outcomes()[0].error;
    const auto after = StoryTexts(copy.string());
    ASSERT_EQ(after.size(), before.size());
    bool replacedOutsideMain = false;
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(Lower(after[i].second).find(Lower(term)), std::string::npos)
          << "story type " << after[i].first << ": " << after[i].second;
      if (after[i].first != 1 && after[i].second != before[i].second) replacedOutsideMain = true;
    }
    EXPECT_TRUE(replacedOutsideMain);
  }
  EXPECT_GT(tried, 100);
}

}  // namespace
}  // namespace plenwick::testing
