// The reader's automation surface: what it answers, and the calls it hands on (with
// kNeedsEditingProvider) because they would change the document or need more than text.

#include <gtest/gtest.h>

#include <filesystem>

#include "automation/automation_error.h"
#include "wordml/msdoc/word97_reader.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;
using automation::AutomationError;
using automation::Variant;

const fs::path kCorpus = PLENWICK_CORPUS;

class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = wordml::msdoc::CreateWord97ReaderApplication();
    app.Get("Documents").CallNamed("Open", {{"FileName", Variant(path)}, {"PasswordDocument", Variant("")}});
    doc = app.Get("ActiveDocument");
  }
  static uint32_t CodeOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const AutomationError& e) {
      return e.code();
    }
    return 0;
  }

  const std::string path = (kCorpus / "doc/poi__test-data__document__footnote.doc").string();
  Variant app, doc;
};

TEST_F(SurfaceTest, ReadingMembersAreAnswered) {
  EXPECT_GT(doc.Call("ComputeStatistics", {Variant(0)}).toInt32(), 0);
  EXPECT_EQ(doc.Call("ComputeStatistics", {Variant(0)}).toInt32(),
            doc.Get("Content").Call("ComputeStatistics", {Variant(0)}).toInt32());
  int32_t noteWords = 0;
  for (const char* kind : {"Footnotes", "Endnotes"}) {
    const int32_t notes = doc.Get(kind).Get("Count").toInt32();
    ASSERT_GT(notes, 0) << kind;
    for (int32_t i = 1; i <= notes; ++i) {
      noteWords += doc.Get(kind).Call("Item", {Variant(i)}).Get("Range").Call("ComputeStatistics", {Variant(0)}).toInt32();
    }
  }
  EXPECT_EQ(doc.CallNamed("ComputeStatistics", {{"Statistic", Variant(0)}, {"IncludeFootnotesAndEndnotes", Variant::Boolean(true)}}).toInt32(),
            doc.Call("ComputeStatistics", {Variant(0)}).toInt32() + noteWords);
  EXPECT_EQ(doc.Get("FullName").toString(), path);
  EXPECT_FALSE(doc.Get("Content").Get("Text").toString().empty());
  // Keeping the protection as it is, and saving an unchanged document over itself, are
  // answered without writing.
  doc.Put("Password", Variant(""));
  doc.Call("SaveAs", {Variant(path).asRef()});
  doc.Call("Close", {Variant(0)});
  EXPECT_EQ(app.Get("Documents").Get("Count").toInt32(), 0);
  EXPECT_NE(CodeOf([&] { doc.Call("ComputeStatistics", {Variant(0)}); }), 0u);
}

TEST_F(SurfaceTest, ChangesAndUnknownMembersAreHandedOn) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"a new password", [&] { doc.Put("Password", Variant("secret")); }},
      {"saving elsewhere", [&] { doc.Call("SaveAs", {Variant("/tmp/elsewhere.doc")}); }},
      {"saving in another format", [&] { doc.CallNamed("SaveAs", {{"FileName", Variant(path)}, {"FileFormat", Variant(16)}}); }},
      {"a font", [&] { doc.Get("Content").Get("Font"); }},
      {"the selection", [&] { app.Get("Selection"); }},
      {"pages, which need layout", [&] { doc.Call("ComputeStatistics", {Variant(2)}); }},
      {"an unknown member", [&] { doc.Get("Paragraphs"); }},
  };
  for (const auto& [what, call] : cases) {
    EXPECT_EQ(CodeOf(call), automation::kNeedsEditingProvider) << what;
  }
  // A note that does not exist is a plain error.
  const uint32_t missing = CodeOf([&] { doc.Get("Footnotes").Call("Item", {Variant(999)}); });
  EXPECT_NE(missing, 0u);
  EXPECT_NE(missing, automation::kNeedsEditingProvider);
}

TEST(SurfaceOpen, OlderFilesAreHandedOnAndDamagedOnesFail) {
  Variant app = wordml::msdoc::CreateWord97ReaderApplication();
  auto open = [&](const fs::path& file) {
    try {
      app.Get("Documents").CallNamed("Open", {{"FileName", Variant(file.string())}});
    } catch (const AutomationError& e) {
      return e.code();
    }
    return 0u;
  };
  EXPECT_EQ(open(kCorpus / "doc/poi__test-data__document__Word95.doc"), automation::kNeedsEditingProvider);
  const uint32_t damaged = open(kCorpus / "malformed/poi__test-data__document__clusterfuzz-testcase-minimized-POIHWPFFuzzer-5074346559012864.doc");
  EXPECT_NE(damaged, 0u);
  EXPECT_NE(damaged, automation::kNeedsEditingProvider);
}

}  // namespace
}  // namespace plenwick::testing
