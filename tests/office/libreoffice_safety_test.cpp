// What LibreOffice saves may never damage a document: counting writes nothing, a change is
// written whole, a save that would lose content is refused with the file left as it was,
// and a file another program changed since it was loaded is not overwritten.

#include <gtest/gtest.h>

#include <chrono>

#include "office/document_kind.h"
#include "office_fixture.h"

namespace plenwick::testing {
namespace {

using automation::Variant;

const fs::file_time_type kPast = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);

class OfficeSaveSafety : public OfficeTest {
 protected:
  // Copies a file with an old modification time and returns its bytes.
  std::string Prepare(const fs::path& source, const std::string& name) {
    paths[name] = Copy(source, name);
    fs::last_write_time(paths[name], kPast);
    return ReadBytes(paths[name]);
  }
  bool Untouched(const std::string& name, const std::string& bytes) {
    return ReadBytes(paths[name]) == bytes && fs::last_write_time(paths[name]) == kPast;
  }
  void Run(const std::vector<std::string>& names) {
    host.rows.clear();
    for (const auto& n : names) host.rows.push_back({paths[n]});
    engine.Run();
  }
  void ExpectNoTemporaryFile() {
    for (const auto& entry : fs::directory_iterator(folder)) {
      EXPECT_EQ(entry.path().filename().string().find(".plenwick-"), std::string::npos)
          << "temporary file left: " << entry.path();
    }
  }
  std::map<std::string, std::string> paths;
};

TEST_F(OfficeSaveSafety, CountingWritesNothingAndProtectionDecidesLikeAChange) {
  const std::vector<std::string> names = {"a.doc", "b.rtf", "c.odt"};
  std::map<std::string, std::string> before;
  for (const auto& n : names) {
    before[n] = Prepare(fs::path(PLENWICK_OFFICE_TEST_DATA) / ("sample" + n.substr(1)), n);
  }
  host.AddTask(engine::tkWordCount).IncludeNotes = true;
  host.AddTask(engine::tkLetterCount);
  auto& replace = host.AddTask(engine::tkReplaceText);
  replace.FindText = "zebra-not-in-any-sample";
  replace.ReplaceText = "x";
  Run(names);
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_FALSE(engine.Outcomes()[i].failed) << engine.Outcomes()[i].error;
    EXPECT_TRUE(Untouched(names[i], before[names[i]])) << names[i];
  }
  // A run password protects the .doc and the .odt: a change that is written. RTF cannot be
  // protected, so its protection stays as it was and it is not written.
  host.password = "secret";
  Run(names);
  EXPECT_FALSE(Untouched("a.doc", before["a.doc"]));
  EXPECT_TRUE(Untouched("b.rtf", before["b.rtf"]));
  EXPECT_FALSE(Untouched("c.odt", before["c.odt"]));
  EXPECT_TRUE(office::IsPasswordProtected(paths["a.doc"], office::DocumentKind::Word97));
  // Counted again with that password: the protected files stay as they now are.
  fs::last_write_time(paths["a.doc"], kPast);
  const std::string protectedDoc = ReadBytes(paths["a.doc"]);
  Run({"a.doc"});
  EXPECT_FALSE(engine.Outcomes()[0].failed) << engine.Outcomes()[0].error;
  EXPECT_GT(engine.WordCount(), 0);
  EXPECT_TRUE(Untouched("a.doc", protectedDoc));
  ExpectNoTemporaryFile();
}

TEST_F(OfficeSaveSafety, ASaveThatWouldLoseContentIsRefusedAndTheFileLeftAsItWas) {
  // A field of this file does not survive the office's Word 97-2003 export.
  const fs::path sample = fs::path(PLENWICK_CORPUS) / "doc" / "poi__test-data__document__test.doc";
  if (!fs::exists(sample)) GTEST_SKIP() << "corpus not found: " << sample;
  const std::string before = Prepare(sample, "fields.doc");
  auto& replace = host.AddTask(engine::tkReplaceText);
  replace.FindText = "e";
  replace.ReplaceText = "e";
  Run({"fields.doc"});
  ASSERT_EQ(engine.Outcomes().size(), 1u);
  EXPECT_EQ(engine.Outcomes()[0].error,
            "LibreOffice would drop 1 field; the document was left unchanged");
  EXPECT_TRUE(Untouched("fields.doc", before));
  ExpectNoTemporaryFile();
}

TEST_F(OfficeSaveSafety, AFileChangedSinceItWasLoadedIsNotOverwritten) {
  Prepare(fs::path(PLENWICK_OFFICE_TEST_DATA) / "sample.doc", "a.doc");
  Variant app = automation::CreateOleObject(kProgId);
  app.Get("Documents").CallNamed("Open", {{"FileName", Variant(paths["a.doc"])}});
  app.Get("ActiveDocument").Get("Content").Get("Font").Put("Size", Variant(13.0));
  const std::string other = "another program's version";
  {
    std::ofstream out(paths["a.doc"] + ".new", std::ios::binary);
    out << other;
  }
  fs::rename(paths["a.doc"] + ".new", paths["a.doc"]);
  try {
    app.Get("ActiveDocument").Call("SaveAs", {Variant(paths["a.doc"])});
    ADD_FAILURE() << "saved over a file another program replaced";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("another program changed or replaced it"), std::string::npos)
        << e.what();
  }
  app.Get("ActiveDocument").Call("Close", {Variant(0)});
  app.Call("Quit", {Variant(0), automation::EmptyParam(), automation::EmptyParam()});
  EXPECT_EQ(ReadBytes(paths["a.doc"]), other);
  ExpectNoTemporaryFile();
}

}  // namespace
}  // namespace plenwick::testing
