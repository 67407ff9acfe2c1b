// Batch runs of every task kind through LibreOffice on a .doc, an .rtf and an .odt made for
// the test, with the results read back through the provider itself.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "office_fixture.h"

namespace plenwick::testing {
namespace {

using automation::Variant;
using engine::TActionTask;

// Reads documents back through a fresh LibreOffice application.
class Probe {
 public:
  Probe() : app_(office::CreateLibreOfficeApplication()) {}
  ~Probe() { Quit(); }
  void Quit() {
    if (app_.isEmpty()) return;
    pids_ = office::InspectLibreOfficeApplication(app_).startedProcessIds;
    app_.Call("Quit", {Variant(0), automation::EmptyParam(), automation::EmptyParam()});
    app_.Clear();
    for (int pid : pids_) EXPECT_FALSE(ProcessGroupAlive(pid));
  }

  void Open(const std::string& path, const std::string& password = "") {
    if (open_) Close();
    app_.Get("Documents").CallNamed("Open", {{"FileName", Variant(path)},
                                              {"PasswordDocument", Variant(password)}});
    open_ = true;
  }
  void Close() {
    app_.Get("ActiveDocument").Call("Close", {Variant(0)});
    open_ = false;
  }
  std::string Text() { return app_.Get("ActiveDocument").Get("Content").Get("Text").toString(); }
  int32_t Statistic(int32_t which) {
    return app_.Get("ActiveDocument").Call("ComputeStatistics", {Variant(which)}).toInt32();
  }
  // Whether the main text holds `text` (empty: any text) with all the given formatting.
  struct Font {
    std::optional<double> size = std::nullopt;
    std::optional<std::string> name = std::nullopt;
    std::optional<int32_t> bold = std::nullopt, italic = std::nullopt, underline = std::nullopt;
  };
  bool Has(const std::string& text, const Font& font) {
    const Variant find = app_.Get("Selection").Get("Find");
    find.Call("ClearFormatting");
    if (font.size) find.Get("Font").Put("Size", Variant(*font.size));
    if (font.name) find.Get("Font").Put("Name", Variant(*font.name));
    if (font.bold) find.Get("Font").Put("Bold", Variant(*font.bold));
    if (font.italic) find.Get("Font").Put("Italic", Variant(*font.italic));
    if (font.underline) find.Get("Font").Put("Underline", Variant(*font.underline));
    find.Put("Text", Variant(text));
    find.Put("Format", Variant::Boolean(true));
    find.Put("MatchCase", Variant::Boolean(true));
    return find.Call("Execute").toBool();
  }

 private:
  Variant app_;
  bool open_ = false;
  std::vector<int> pids_;
};

class EveryTaskKind : public OfficeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryTaskKind, ReplacesAndCountsThenSizesAllText) {
  const std::string doc = Sample(GetParam());
  host.rows = {{doc}};
  auto& words = host.AddTask(engine::tkWordCount);
  words.IncludeNotes = true;
  host.AddTask(engine::tkLetterCount);
  auto& text = host.AddTask(engine::tkReplaceText);
  text.FindText = "hello";
  text.ReplaceText = "goodbye";
  auto& size = host.AddTask(engine::tkReplaceFontSize);
  size.Size = 8;
  size.NewSize = 10;
  auto& font = host.AddTask(engine::tkReplaceFont);
  font.Size = 10;
  font.FontName = "Liberation Sans";
  font.NewSize = 9;
  font.NewFontName = "Liberation Serif";
  font.NewBold = true;
  host.AddTask(engine::tkRemoveHighlighting);
  auto& both = host.AddTask(engine::tkReplaceTextAndFont);
  both.TextFind = "bold";
  both.TextSize = 12;
  both.TextFontName = "Liberation Serif";
  both.TextBold = true;
  both.TextReplace = "strong";
  both.NewTextSize = 14;
  both.NewTextFontName = "Liberation Sans";
  both.NewTextItalic = true;
  both.NewTextBold = true;

  engine.Run();
  ASSERT_EQ(engine.FailedCount(), 0) << engine.Outcomes()[0].error;
  EXPECT_EQ(engine.WordCount(), 27 + 4 + 3);
  EXPECT_EQ(engine.TotalWords(), 27 + 4 + 3);
  EXPECT_EQ(engine.LetterCount(), 120);  // note reference marks are not letters
  EXPECT_EQ(Info().processId, 0);  // quit with the run
  // Replace-all answers how many places it replaced.
  const auto& changes = engine.Changes()[0].tasks;
  ASSERT_EQ(changes.size(), 7u);
  EXPECT_EQ(changes[0].state, engine::ChangeCount::State::NotTaken);
  EXPECT_EQ(changes[2].count, 4);
  EXPECT_EQ(changes[6].count, 1);
  for (size_t t = 2; t < 7; ++t) EXPECT_TRUE(changes[t].counted()) << t;

  Probe probe;
  probe.Open(doc);
  const std::string body = probe.Text();
  EXPECT_NE(body.find("Goodbye world, goodbye again. GOODBYE there."), std::string::npos) << body;
  EXPECT_NE(body.find("Cell goodbye"), std::string::npos) << body;
  EXPECT_NE(body.find("Some highlighted words and strong ones."), std::string::npos) << body;
  EXPECT_TRUE(probe.Has("Small eight", {10.0}));
  EXPECT_FALSE(probe.Has("", {8.0}));
  EXPECT_TRUE(probe.Has("Sans ten", {9.0, "Liberation Serif", -1}));
  EXPECT_FALSE(probe.Has("", {std::nullopt, "Liberation Sans", 0}));
  EXPECT_TRUE(probe.Has("strong", {14.0, "Liberation Sans", -1, -1}));
  EXPECT_EQ(probe.Statistic(0), 27);
}

TEST_P(EveryTaskKind, SetsTheSizeOfAllMainText) {
  const std::string doc = Sample(GetParam());
  host.rows = {{doc}};
  host.AddTask(engine::tkSetFontSize).Size = 13;
  engine.Run();
  ASSERT_EQ(engine.FailedCount(), 0) << engine.Outcomes()[0].error;
  Probe probe;
  probe.Open(doc);
  EXPECT_TRUE(probe.Has("Hello world", {13.0}));
  EXPECT_TRUE(probe.Has("Cell two", {13.0}));
  EXPECT_TRUE(probe.Has("Small eight", {13.0}));
  EXPECT_FALSE(probe.Has("", {12.0}));
  EXPECT_FALSE(probe.Has("", {8.0}));
}

TEST_P(EveryTaskKind, APreviewCountsAndLeavesTheFileAsItWas) {
  const std::string doc = Sample(GetParam());
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
  fs::last_write_time(doc, past);
  std::ifstream in(doc, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), {});
  host.rows = {{doc}};
  host.password = "pw";
  auto& text = host.AddTask(engine::tkReplaceText);
  text.FindText = "hello";
  text.ReplaceText = "goodbye";
  engine.SetPreview(true);
  engine.Run();
  ASSERT_EQ(engine.FailedCount(), 0) << engine.Outcomes()[0].error;
  EXPECT_EQ(engine.Changes()[0].tasks[0].count, 4);
  EXPECT_EQ(engine.Changes()[0].before, engine::Protection::Unprotected);
  // RTF has no encryption: a real run would not protect it.
  EXPECT_EQ(engine.Changes()[0].newlyProtected, std::string(GetParam()) != "rtf");
  std::ifstream again(doc, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
  EXPECT_EQ(fs::last_write_time(doc), past);
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryTaskKind, ::testing::Values("doc", "rtf", "odt"));

// A run that starts the office leaves nothing in the temporary folder: the office's own
// temporary files go into its profile, which is removed with it.
class OfficeTemporaryFolder : public OfficeTest {};

TEST_F(OfficeTemporaryFolder, IsAsItWasAfterARun) {
  const fs::path temp = folder / "temp";
  fs::create_directories(temp);
  const char* previous = std::getenv("TMPDIR");
  const std::string saved = previous ? previous : "";
  ::setenv("TMPDIR", temp.c_str(), 1);
  host.rows = {{Sample("odt")}};
  host.AddTask(engine::tkWordCount);
  engine.Run();
  const bool officeStarted = !Info().startedProcessIds.empty();
  application.Clear();
  if (previous) ::setenv("TMPDIR", saved.c_str(), 1);
  else ::unsetenv("TMPDIR");
  EXPECT_TRUE(officeStarted);
  std::string left;
  for (const auto& entry : fs::directory_iterator(temp)) left += entry.path().filename().string() + " ";
  EXPECT_EQ(left, "");
}

}  // namespace
}  // namespace plenwick::testing
