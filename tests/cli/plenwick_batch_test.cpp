// plenwick-batch run as a program over real packages: output, files changed, exit status.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "docx_builder.h"
#include "program_output.h"

namespace plenwick::testing {
namespace {

using Result = ProgramOutput;

Result RunBatchProgram(const std::string& arguments) {
  return RunProgram(std::string(PLENWICK_BATCH) + " " + arguments + " 2>/dev/null");
}

std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

class PlenwickBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePackage(folder / "a.docx",
                 {{"word/document.xml",
                   DocumentXml("<w:p><w:r><w:t>the cat and the dog</w:t></w:r></w:p>")}});
    std::ofstream(folder / "broken.docx") << "not a package";
    std::ofstream(folder / "notes.txt") << "ignored by the filters";
  }
  TempFolder folder;
};

TEST_F(PlenwickBatchTest, ProcessesAFolderAndReportsFailures) {
  const auto r = RunBatchProgram("--task '{\"kind\":\"tkReplaceText\",\"FindText\":\"the\",\"ReplaceText\":\"a\"}'"
                     " --task '{\"kind\":\"tkWordCount\"}' --task '{\"kind\":3}' --report " +
                     Quote(folder / "report.rtf") + " " + Quote(folder.path()));
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("a.docx"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(":5 / unknown\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("broken.docx"), std::string::npos);
  EXPECT_NE(r.out.find("failed: "), std::string::npos);
  EXPECT_NE(r.out.find("Totals: 10 words and 0 letters in 2 documents"), std::string::npos);
  EXPECT_NE(r.out.find("1 of 2 documents failed"), std::string::npos);
  EXPECT_EQ(r.out.find("notes.txt"), std::string::npos);
  EXPECT_NE(ReadEntry((folder / "a.docx").string(), "word/document.xml").find("a cat and a dog"),
            std::string::npos);
  std::ifstream rtf(folder / "report.rtf");
  std::stringstream text;
  text << rtf.rdbuf();
  EXPECT_EQ(text.str().rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(text.str().find("Totals: 10 words"), std::string::npos);
}

TEST_F(PlenwickBatchTest, ExitStatusAndJson) {
  const auto ok = RunBatchProgram("--json --filter 'A.DOCX' --task '{\"kind\":\"tkLetterCount\"}' " +
                      Quote(folder.path()));
  EXPECT_EQ(ok.status, 0) << ok.out;
  EXPECT_NE(ok.out.find("\"letters\":15"), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("\"words\":null"), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("\"status\":\"ok\""), std::string::npos) << ok.out;

  for (const char* usage : {"", "--task '{\"kind\":\"tkWordCount\",\"Nope\":1}' x",
                            "--frobnicate x", "/no/such/folder"}) {
    EXPECT_EQ(RunBatchProgram(usage).status, 2) << usage;
  }
}

}  // namespace
}  // namespace plenwick::testing

namespace plenwick::testing {
namespace {

// A run with a password opens encrypted documents with it and leaves every document
// encrypted with it, also one that was not protected before.
TEST(PlenwickBatchPassword, DocumentsStayOrBecomeProtected) {
  TempFolder folder;
  const std::filesystem::path sample =
      std::filesystem::path(PLENWICK_CORPUS_DIR) / "encrypted" /
      "msoffcrypto__tests__inputs__example_password.docx";
  if (!std::filesystem::exists(sample)) GTEST_SKIP() << "corpus not found: " << sample;
  std::filesystem::copy_file(sample, folder / "protected.docx");
  WritePackage(folder / "plain.docx",
               {{"word/document.xml", DocumentXml("<w:p><w:r><w:t>one two three</w:t></w:r></w:p>")}});

  const std::string tasks = "--json --task '{\"kind\":\"tkWordCount\"}' ";
  const auto run = RunBatchProgram(tasks + "--password Password1234_ " + Quote(folder.path()));
  EXPECT_EQ(run.status, 0) << run.out;
  for (const char* name : {"plain.docx", "protected.docx"}) {
    std::ifstream in(folder / name, std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    EXPECT_EQ(head, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) << name;
  }
  // Opening again needs the password; with it the counts come back.
  const auto again = RunBatchProgram(tasks + "--password Password1234_ " + Quote(folder.path()));
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_NE(again.out.find("\"words\":3"), std::string::npos) << again.out;
  EXPECT_EQ(RunBatchProgram(tasks + Quote(folder.path())).status, 1);
  const auto wrong = RunBatchProgram(tasks + "--password nope " + Quote(folder.path()));
  EXPECT_EQ(wrong.status, 1);
  EXPECT_NE(wrong.out.find("The password is incorrect."), std::string::npos) << wrong.out;
}

}  // namespace
}  // namespace plenwick::testing

namespace plenwick::testing {
namespace {

// A long real document where replacing a word many times inside single text elements
// once read nodes that joining the texts had already removed.
TEST(PlenwickBatchCorpus, ManyReplacementsInOneDocument) {
  TempFolder folder;
  const std::filesystem::path sample = std::filesystem::path(PLENWICK_CORPUS_DIR) / "docx" /
                                       "docx4j__docs__Docx4j_GettingStarted.docx";
  if (!std::filesystem::exists(sample)) GTEST_SKIP() << "corpus not found: " << sample;
  std::filesystem::copy_file(sample, folder / "guide.docx");
  const auto r = RunBatchProgram(
      "--json --task '{\"kind\":\"tkReplaceText\",\"FindText\":\"the\",\"ReplaceText\":\"THE\"}'"
      " --task '{\"kind\":\"tkWordCount\"}' " + Quote(folder.path()));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\"status\":\"ok\""), std::string::npos) << r.out;
  EXPECT_NE(ReadEntry((folder / "guide.docx").string(), "word/document.xml").find("THE"),
            std::string::npos);
}

// A replacement list with Everywhere and Whole words on a corpus document with headers,
// footers and notes; a list with a bad row changes nothing and exits with a usage error.
TEST(PlenwickBatchCorpus, ReplaceListEverywhere) {
  TempFolder folder;
  const std::filesystem::path sample = std::filesystem::path(PLENWICK_CORPUS_DIR) / "docx" /
                                       "docx2python__tests__resources__example.docx";
  if (!std::filesystem::exists(sample)) GTEST_SKIP() << "corpus not found: " << sample;
  const std::string doc = (folder / "ex.docx").string();
  std::filesystem::copy_file(sample, doc);
  std::ofstream(folder / "bad.csv") << "text,words\n,nothing\n";
  const std::string before = ReadFile(doc);
  auto r = RunBatchProgram("--replace-list " + Quote(folder / "bad.csv") + " " + Quote(doc));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(ReadFile(doc), before);

  std::ofstream(folder / "list.tsv") << "Find\tReplace\ntext\twords\nFirst\tOpening\nfoot\tshoe\n";
  r = RunBatchProgram("--replace-list " + Quote(folder / "list.tsv") + " --everywhere --whole-words " +
                      Quote(doc));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(ReadEntry(doc, "word/header2.xml").find(">Header words<"), std::string::npos);
  EXPECT_NE(ReadEntry(doc, "word/footer2.xml").find(">Footer words<"), std::string::npos);
  // "foot" is no whole word of "footnote".
  EXPECT_NE(ReadEntry(doc, "word/footnotes.xml").find(" Opening footnote<"), std::string::npos);
  EXPECT_NE(ReadEntry(doc, "word/endnotes.xml").find(" Opening endnote<"), std::string::npos);
}

}  // namespace
}  // namespace plenwick::testing

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace plenwick::testing {
namespace {

// Each document's JSON line is out as soon as the document is finished: a run killed
// part way leaves the lines of the documents it has saved, each one whole.
TEST(PlenwickBatchKilled, LinesOfFinishedDocumentsAreAlreadyWritten) {
  TempFolder folder;
  constexpr int kDocuments = 400;
  std::string paragraphs;
  for (int i = 0; i < 200; ++i) paragraphs += "<w:p><w:r><w:t>the cat and the dog and the bird</w:t></w:r></w:p>";
  for (int i = 0; i < kDocuments; ++i) {
    WritePackage(folder / ("doc" + std::to_string(1000 + i) + ".docx"), {{"word/document.xml", DocumentXml(paragraphs)}});
  }
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    ::execl(PLENWICK_BATCH, PLENWICK_BATCH, "--json", "--task",
            "{\"kind\":\"tkReplaceText\",\"FindText\":\"the\",\"ReplaceText\":\"a\"}", "--task",
            "{\"kind\":\"tkWordCount\"}", folder.path().c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  bool killed = false;
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<size_t>(n));
    if (!killed && text.find('\n') != std::string::npos) {
      ::kill(pid, SIGKILL);
      killed = true;
    }
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(killed) << text;
  EXPECT_TRUE(WIFSIGNALED(status));

  std::istringstream lines(text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_EQ(line.back(), '}') << line;
    EXPECT_NE(line.find("\"status\":\"ok\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"words\":1600"), std::string::npos) << line;
    // The document the line names was saved before its line was written.
    const size_t at = line.find("doc1");
    ASSERT_NE(at, std::string::npos) << line;
    const std::string name = line.substr(at, 12);
    EXPECT_NE(ReadEntry((folder / name).string(), "word/document.xml").find("a cat and a dog"), std::string::npos)
        << name;
  }
  EXPECT_GE(count, 1);
  EXPECT_LT(count, kDocuments) << "the run ended before it was killed";
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
}  // namespace plenwick::testing
