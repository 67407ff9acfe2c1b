// plenwick-batch over real documents, as a user walks it: a second run never costs the
// backups of the first, a document open in Word is left alone, a preview fails what the
// run would fail, and the spreadsheet's cells stay text.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../support/owner_file_bytes.h"
#include "docx_builder.h"
#include "program_output.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
std::string Quote(const fs::path& path) { return Quote(path.string()); }

const char* const kReplace = "--task '{\"kind\":\"tkReplaceText\",\"FindText\":\"x\",\"ReplaceText\":\"xx\"}' ";
const char* const kCount = "--task '{\"kind\":\"tkWordCount\"}' ";
const std::string kCompoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);  // an encrypted package

class SafetyProgramTest : public ::testing::Test {
 protected:
  // The run's JSON lines (standard error goes to a file of its own), and its exit status.
  std::vector<Json> Batch(const std::string& arguments, int* status = nullptr) {
    const ProgramOutput run = RunProgram(std::string(PLENWICK_BATCH) + " --json " + arguments +
                                         " 2>" + Quote(scratch / "stderr.txt"));
    if (status) *status = run.status;
    std::vector<Json> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }
  void Document(const std::string& name, const std::string& text = "x marks the spot") {
    WritePackage(folder / name, {{"word/document.xml", DocumentXml("<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>")}});
  }

  TempFolder folder;   // the documents
  TempFolder scratch;  // everything else
};

// The two runs: the first, with a password, encrypts the documents and leaves
// clear backups; the second, without it, fails on every document and keeps them.
TEST_F(SafetyProgramTest, ASecondRunWithoutThePasswordKeepsTheClearBackupsOfTheFirst) {
  std::map<std::string, std::string> clear;
  for (const char* name : {"one.docx", "two.docx", "three.docx"}) {
    Document(name);
    clear[name] = ReadFile(folder / name);
  }
  int status = -1;
  Batch("--backup --password Password1234_ " + std::string(kReplace) + Quote(folder.path()), &status);
  ASSERT_EQ(status, 0) << ReadFile(scratch / "stderr.txt");
  for (const auto& [name, bytes] : clear) {
    EXPECT_EQ(ReadFile(folder / name).substr(0, 8), kCompoundFile) << name;
    EXPECT_EQ(ReadFile(folder / ("old_" + name)), bytes) << name;
  }

  const auto second = Batch("--backup --exclude 'old_*' " + std::string(kReplace) + Quote(folder.path()), &status);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(second.size(), 3u);
  for (const auto& line : second) {
    EXPECT_EQ(line["status"], "failed") << line.dump();
    EXPECT_NE(std::string(line["error"]).find("password"), std::string::npos) << line.dump();
  }
  for (const auto& [name, bytes] : clear) EXPECT_EQ(ReadFile(folder / ("old_" + name)), bytes) << name;
}

TEST_F(SafetyProgramTest, ACountOnlyRunKeepsTheBackupsItMeets) {
  Document("a.docx");
  WriteFile(folder / "old_a.docx", "the backup of an earlier run");
  const std::string before = ReadFile(folder / "a.docx");
  int status = -1;
  const auto lines = Batch("--backup --filter 'a.docx' " + std::string(kCount) + Quote(folder.path()), &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["words"], 4);
  EXPECT_EQ(ReadFile(folder / "old_a.docx"), "the backup of an earlier run");
  EXPECT_EQ(ReadFile(folder / "a.docx"), before);
}

TEST_F(SafetyProgramTest, KeepBackupsKeepsEveryGeneration) {
  Document("a.docx");
  std::vector<std::string> versions;
  for (int run = 0; run < 3; ++run) {
    versions.push_back(ReadFile(folder / "a.docx"));
    int status = -1;
    Batch("--keep-backups --filter 'a.docx' " + std::string(kReplace) + Quote(folder.path()), &status);
    ASSERT_EQ(status, 0) << ReadFile(scratch / "stderr.txt");
  }
  EXPECT_EQ(ReadFile(folder / "old_a.docx"), versions[0]);
  EXPECT_EQ(ReadFile(folder / "old_2_a.docx"), versions[1]);
  EXPECT_EQ(ReadFile(folder / "old_3_a.docx"), versions[2]);
  EXPECT_NE(versions[1], versions[2]);
  EXPECT_NE(ReadEntry(folder / "a.docx", "word/document.xml").find("xxxxxxxx marks"), std::string::npos);
}

TEST_F(SafetyProgramTest, ADocumentOpenInWordIsLeftAsItIsAndItsOwnerFileIsNoDocument) {
  Document("OfficeReport.docx");
  WriteFile(folder / "~$ficeReport.docx", WordOwnerFileBytes("Jane Doe", u"Jane Doe"));
  const std::string before = ReadFile(folder / "OfficeReport.docx");
  int status = -1;
  const auto lines = Batch(std::string(kReplace) + Quote(folder.path()), &status);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(lines.size(), 1u);  // the owner file is not listed
  EXPECT_EQ(lines[0]["error"],
            "The document is open in Word by Jane Doe (owner file ~$ficeReport.docx); it was left as it is");
  EXPECT_EQ(ReadFile(folder / "OfficeReport.docx"), before);
  // Counting it is fine.
  const auto counted = Batch(std::string(kCount) + Quote(folder.path()), &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(counted.size(), 1u);
  EXPECT_EQ(counted[0]["words"], 4);
}

TEST_F(SafetyProgramTest, SpreadsheetCellsAreNeverFormulasWhileJsonKeepsTheName) {
  Document("=HYPERLINK(1).docx");
  const fs::path csv = scratch / "results.csv";
  int status = -1;
  const auto lines = Batch("--csv " + Quote(csv) + " " + kCount + Quote(folder.path()), &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["path"], (folder / "=HYPERLINK(1).docx").string());
  const std::string text = ReadFile(csv);
  EXPECT_NE(text.find(",'=HYPERLINK(1).docx,4,,ok,"), std::string::npos) << text;
  EXPECT_EQ(text.find(",=HYPERLINK"), std::string::npos) << text;
}

// A Word 6.0/95 file, which LibreOffice reads but cannot write: the preview fails it as
// the run does, with the same message, and its changes stay out of the totals.
TEST_F(SafetyProgramTest, APreviewFailsAWord95DocumentAsTheRunDoes) {
  const fs::path corpus = fs::path(PLENWICK_CORPUS_DIR) / "doc";
  if (!fs::exists(corpus / "poi__test-data__document__Word95.doc")) GTEST_SKIP() << "corpus not found";
  // Word 6.0/95 by the corpus's doc_stats.tsv (wIdent 0xA5DC, nFib 0x0065).
  fs::copy_file(corpus / "poi__test-data__document__Word95.doc", folder / "old95.doc");
  fs::permissions(folder / "old95.doc", fs::perms::owner_write, fs::perm_options::add);
  Document("new.docx");
  const std::string before = ReadFile(folder / "old95.doc");
  const std::string replace = "--task '{\"kind\":\"tkReplaceText\",\"FindText\":\"e\",\"ReplaceText\":\"E\"}' ";

  int status = -1;
  const auto preview = Batch("--dry-run " + replace + Quote(folder.path()), &status);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(preview.size(), 3u) << ReadFile(scratch / "stderr.txt");
  const Json& word95 = preview[0]["path"] == (folder / "old95.doc").string() ? preview[0] : preview[1];
  const Json& docx = &word95 == &preview[0] ? preview[1] : preview[0];
  EXPECT_EQ(word95["status"], "failed");
  if (word95["engine"] == "LibreOffice") {
    EXPECT_EQ(word95["error"], "LibreOffice cannot write Word 6.0/95 documents; the document was left unchanged");
  }
  EXPECT_EQ(docx["status"], "ok") << docx.dump();
  // The totals hold the .docx's change only; the Word 95 file's are apart.
  EXPECT_EQ(preview[2]["changes"], Json::array({docx["changes"][0]}));
  EXPECT_EQ(preview[2]["failed_changes"], Json::array({word95["changes"][0]}));

  const auto run = Batch(replace + Quote(folder / "old95.doc"), &status);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(run.size(), 1u);
  EXPECT_EQ(run[0]["error"], word95["error"]);
  EXPECT_EQ(ReadFile(folder / "old95.doc"), before);
}

// An engine asked for by name is the only one used: one this machine cannot start fails
// the run before any document; the built-in engine alone counts a Word 97-2003 file and
// fails a change to it, leaving it as it is. Standard error says which engine served.
TEST_F(SafetyProgramTest, AChosenEngineIsTheOnlyOneAndAMissingOneTouchesNothing) {
  Document("a.docx");
  const std::string before = ReadFile(folder / "a.docx");
  int status = -1;
#ifndef _WIN32
  const auto none = Batch("--engine word --backup " + std::string(kReplace) + Quote(folder.path()), &status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(none.empty());
  EXPECT_NE(ReadFile(scratch / "stderr.txt").find("Microsoft Word cannot be used here"), std::string::npos)
      << ReadFile(scratch / "stderr.txt");
  EXPECT_EQ(ReadFile(folder / "a.docx"), before);
  EXPECT_FALSE(fs::exists(folder / "old_a.docx"));
#endif

  const fs::path word97 = fs::path(PLENWICK_CORPUS_DIR) / "doc" / "poi__test-data__document__Bug49908.doc";
  if (!fs::exists(word97)) GTEST_SKIP() << "corpus not found";
  fs::copy_file(word97, folder / "b.doc");
  fs::permissions(folder / "b.doc", fs::perms::owner_write, fs::perm_options::add);
  const std::string doc = ReadFile(folder / "b.doc");
  const auto counted = Batch("--engine builtin " + std::string(kCount) + Quote(folder / "b.doc"), &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(counted.size(), 1u);
  EXPECT_GT(counted[0]["words"].get<int>(), 0);
  EXPECT_NE(ReadFile(scratch / "stderr.txt").find("Engine: built-in engine, as chosen"), std::string::npos);

  const auto changed = Batch("--engine builtin " + std::string(kReplace) + Quote(folder / "b.doc"), &status);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0]["status"], "failed");
  EXPECT_NE(changed[0]["error"].get<std::string>().find("the built-in engine alone was chosen"), std::string::npos)
      << changed[0].dump();
  EXPECT_EQ(ReadFile(folder / "b.doc"), doc);
}

}  // namespace
}  // namespace plenwick::testing
