// What stops a document from being saved and is known beforehand fails it alike in a run
// and in a preview: Word's owner file beside it (someone has it open), a folder that cannot
// be written (on Windows, a read-only file), a format the word processor says it cannot
// write. A run that only counts reads such documents as before.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/owner_file_bytes.h"
#include "../support/read_only_folder.h"
#include "engine_fixture.h"

namespace plenwick::testing {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

constexpr const char* kWord95 = "LibreOffice cannot write Word 6.0/95 documents; the document was left unchanged";

class SaveChecksTest : public ::testing::Test, public EngineTest {
 protected:
  int Count(const std::string& part) const {
    int n = 0;
    for (const auto& line : word.Calls(true)) n += line.find(part) != std::string::npos;
    return n;
  }
  // The outcome of one document in a run (or preview) with `tasks`.
  engine::DocumentOutcome Outcome(const std::string& doc, std::vector<engine::TaskKind> tasks,
                                  bool preview) {
    host.rows = {{doc}};
    host.tasks.clear();
    for (const auto kind : tasks) host.AddTask(kind);
    engine.SetPreview(preview);
    word.ClearCalls();
    engine.Run();
    return engine.Outcomes().at(0);
  }
};

TEST_F(SaveChecksTest, ADocumentOpenInWordIsLeftAsItIsAndNamesWhoHasIt) {
  const std::string doc = Document("report.docx", "original");
  host.backup = true;
  const struct {
    const char* what;
    std::string ownerFile;
    const char* who;
  } cases[] = {
      {"as Word writes it", WordOwnerFileBytes("Jane Doe", u"Jane Doe"), "Jane Doe"},
      {"garbled", "\x7F\x01", "an unknown user"},
      {"empty", "", "an unknown user"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(folder / "~$report.docx", std::ios::binary | std::ios::trunc) << c.ownerFile;
    const std::string message = std::string("The document is open in Word by ") + c.who +
                                " (owner file ~$report.docx); it was left as it is";
    for (const bool preview : {false, true}) {
      const auto outcome = Outcome(doc, {engine::tkReplaceText, engine::tkWordCount}, preview);
      EXPECT_TRUE(outcome.failed);
      EXPECT_EQ(outcome.error, message) << (preview ? "preview" : "run");
      EXPECT_EQ(Count("Open("), 0);  // the word processor never sees it
    }
    EXPECT_EQ(ReadFile(doc), "original");
    EXPECT_FALSE(fs::exists(folder / "old_report.docx"));
  }
  // A password would change it too.
  host.password = "secret";
  EXPECT_TRUE(Outcome(doc, {engine::tkWordCount}, false).failed);
  host.password.clear();
  // Counting reads it as it is.
  const auto counted = Outcome(doc, {engine::tkWordCount, engine::tkLetterCount}, false);
  EXPECT_FALSE(counted.failed) << counted.error;
  EXPECT_EQ(Count("Open("), 1);
  // Another document's owner file says nothing of this one.
  fs::rename(folder / "~$report.docx", folder / "~$other.docx");
  EXPECT_FALSE(Outcome(doc, {engine::tkReplaceText}, false).failed);
}

TEST_F(SaveChecksTest, AFolderThatCannotBeWrittenFailsInThePreviewAsInTheRun) {
  host.backup = true;
  word.Script("Word.Selection.Find Execute", int32_t{1});
  ReadOnlyFolder readOnly(folder / "locked", {{"a.docx", "original"}});
  if (!readOnly.ok()) GTEST_SKIP() << "no way to make a read-only folder here";
  const std::string locked = (folder / "locked" / "a.docx").string();
  for (const bool preview : {false, true}) {
    const auto outcome = Outcome(locked, {engine::tkReplaceText}, preview);
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.error, "The document cannot be saved: its folder " + (folder / "locked").string() +
                                 " cannot be written; it was left as it is");
    EXPECT_EQ(Count("SaveAs"), 0);
  }
  // Nothing to save, nothing to refuse: counting, and a replace that found nothing.
  EXPECT_FALSE(Outcome(locked, {engine::tkWordCount}, false).failed);
  word.Script("Word.Selection.Find Execute", int32_t{0});
  EXPECT_FALSE(Outcome(locked, {engine::tkReplaceText}, false).failed);
  EXPECT_EQ(ReadFile(locked), "original");
}

TEST_F(SaveChecksTest, AReadOnlyDocumentIsRefusedWhereTheSaveCouldNotReplaceIt) {
  const std::string doc = Document("report.docx", "original");
  fs::permissions(doc, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (const bool preview : {false, true}) {
    const auto outcome = Outcome(doc, {engine::tkReplaceText}, preview);
#ifdef _WIN32
    // The read-only attribute stops the replacing rename.
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.error, "The document cannot be saved: it is read-only; it was left as it is");
    EXPECT_EQ(Count("SaveAs"), 0);
#else
    // The new file replaces it in its folder and keeps its permissions.
    EXPECT_FALSE(outcome.failed) << outcome.error;
    EXPECT_EQ(Count("SaveAs"), preview ? 0 : 1);
#endif
  }
  fs::permissions(doc, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(SaveChecksTest, AFormatTheProviderCannotWriteFailsInThePreviewAsInTheRun) {
  // A provider that declares the save check is asked just before the save, only then.
  automation::RegisterProvider(kProgId, "recording", 0, [this] { return word.Application(); },
                               {/*hasPassword=*/false, /*checkSave=*/true});
  const std::string doc = Document("old.doc", "original");
  host.backup = true;
  for (const bool preview : {false, true}) {
    word.FailAt("Word.ActiveDocument call CheckSave", kWord95);
    const auto outcome = Outcome(doc, {engine::tkReplaceText}, preview);
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.error, kWord95);
    EXPECT_EQ(Count("SaveAs"), 0);
    EXPECT_EQ(Count("Word.ActiveDocument call Close(int:0"), 1);
  }
  EXPECT_FALSE(fs::exists(folder / "old_old.doc"));
  // Counting asks nothing.
  EXPECT_FALSE(Outcome(doc, {engine::tkWordCount}, false).failed);
  EXPECT_EQ(Count("CheckSave"), 0);
  // A document the check passes is saved, after the check.
  EXPECT_FALSE(Outcome(doc, {engine::tkReplaceText}, false).failed);
  const Lines calls = word.Calls();
  const auto check = std::find(calls.begin(), calls.end(), "Word.ActiveDocument call CheckSave()");
  ASSERT_NE(check, calls.end());
  EXPECT_NE(std::find(check, calls.end(), "Word.ActiveDocument call SaveAs(str:\"" + doc + "\"&)"),
            calls.end());
}

}  // namespace
}  // namespace plenwick::testing
