// Find options through LibreOffice: Match case and Whole words in the office's search, and
// Everywhere over StoryRanges and NextStoryRange (headers, footers, notes) on a .doc, an
// .rtf and an .odt that hold each story.

#include <gtest/gtest.h>

#include "office_fixture.h"

namespace plenwick::testing {
namespace {

using automation::Variant;
using Stories = std::vector<std::pair<int, std::string>>;

// Every story range's type and text, read through a fresh LibreOffice application.
Stories ReadStories(const std::string& path) {
  Variant app = office::CreateLibreOfficeApplication();
  Stories stories;
  app.Get("Documents").CallNamed("Open", {{"FileName", Variant(path)}});
  for (const Variant& first : app.Get("ActiveDocument").Get("StoryRanges").Items()) {
    for (Variant r = first; r.isObject(); r = r.Get("NextStoryRange")) {
      stories.emplace_back(r.Get("StoryType").toInt32(), r.Get("Text").toString());
    }
  }
  app.Get("ActiveDocument").Call("Close", {Variant(0)});
  app.Call("Quit", {Variant(0), automation::EmptyParam(), automation::EmptyParam()});
  return stories;
}

class StoriesTest : public OfficeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StoriesTest, OptionsOnEveryStory) {
  const std::string name = std::string("stories.") + GetParam();
  const std::string source = (fs::path(PLENWICK_OFFICE_TEST_DATA) / name).string();
  const Stories original = ReadStories(source);
  const Stories expectedOriginal = {{1, "The cat sat, a category of cat.\nA note 1 and an end i"},
                                    {2, "A cat note"},
                                    {3, "An end cat"},
                                    {7, "Header: the cat, not a category"},
                                    {9, "Footer: Cat"}};
  ASSERT_EQ(original.size(), expectedOriginal.size());
  for (size_t i = 0; i < original.size(); ++i) {
    EXPECT_EQ(original[i].first, expectedOriginal[i].first);
    EXPECT_EQ(original[i].second.substr(0, 20), expectedOriginal[i].second.substr(0, 20));
  }

  struct Case {
    const char* name;
    bool matchCase, wholeWords, everywhere;
    std::vector<std::string> after;  // the story texts afterwards, in order
  };
  const std::vector<Case> cases = {
      {"main_text_only", false, false, false,
       {"The dog sat, a dogegory of dog.", "A cat note", "An end cat", "Header: the cat, not a category",
        "Footer: Cat"}},
      {"everywhere_whole_words", false, true, true,
       {"The dog sat, a category of dog.", "A dog note", "An end dog", "Header: the dog, not a category",
        "Footer: Dog"}},
      {"everywhere_match_case", true, false, true,
       {"The dog sat, a dogegory of dog.", "A dog note", "An end dog", "Header: the dog, not a dogegory",
        "Footer: Cat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string doc = Copy(source, std::string(c.name) + "." + GetParam());
    host.rows = {{doc}};
    host.tasks.clear();
    auto& task = host.AddTask(engine::tkReplaceText);
    task.FindText = "cat";
    task.ReplaceText = "dog";
    task.MatchCase = c.matchCase;
    task.WholeWords = c.wholeWords;
    task.Everywhere = c.everywhere;
    engine.Run();
    ASSERT_EQ(engine.Outcomes().size(), 1u);
    ASSERT_FALSE(engine.Outcomes()[0].failed) << engine.Outcomes()[0].error;
    const Stories after = ReadStories(doc);
    ASSERT_EQ(after.size(), c.after.size());
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i].second.substr(0, c.after[i].size()), c.after[i]) << after[i].first;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, StoriesTest, ::testing::Values("doc", "rtf", "odt"));

}  // namespace
}  // namespace plenwick::testing
