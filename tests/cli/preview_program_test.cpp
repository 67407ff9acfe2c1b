// plenwick-batch --dry-run and --csv over real packages: a preview leaves every file as it
// was, its change counts equal an independent count of the matches, and the spreadsheet
// reads back through Python's csv module.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "docx_builder.h"
#include "program_output.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;

struct Output {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
std::string Quote(const fs::path& path) { return Quote(path.string()); }

Output RunCommand(const std::string& command, const fs::path& errFile) {
  const ProgramOutput run = RunProgram(command + " 2>" + Quote(errFile));
  Output result;
  result.status = run.status;
  result.out = run.out;
  result.err = ReadFile(errFile);
  return result;
}

class PreviewProgramTest : public ::testing::Test {
 protected:
  Output Batch(const std::string& arguments) {
    return RunCommand(std::string(PLENWICK_BATCH) + " " + arguments, scratch / "stderr.txt");
  }
  std::string Python(const std::string& arguments) {
    return RunCommand("/usr/bin/python3 " + Quote(std::string(RESULTS_CHECK)) + " " + arguments,
               scratch / "python-stderr.txt")
        .out;
  }
  static fs::path Corpus(const std::string& relative) {
    return fs::path(PLENWICK_CORPUS_DIR) / relative;
  }
  static std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  TempFolder folder;   // the documents
  TempFolder scratch;  // everything else
};

const char* const kReplaceThe =
    "--task '{\"kind\":\"tkReplaceText\",\"FindText\":\"the\",\"ReplaceText\":\"THE\"}' ";

struct FileState {
  std::string bytes;
  fs::file_time_type written;
  bool operator==(const FileState& o) const { return bytes == o.bytes && written == o.written; }
};

std::map<std::string, FileState> Snapshot(const fs::path& root) {
  std::map<std::string, FileState> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    files[fs::relative(entry.path(), root).string()] = {ReadFile(entry.path()),
                                                        fs::last_write_time(entry.path())};
  }
  return files;
}

TEST_F(PreviewProgramTest, APreviewLeavesEveryCorpusCopyByteIdenticalWithItsTime) {
  const std::vector<std::string> samples = {
      "docx/docx4j__docs__Docx4j_GettingStarted.docx",
      "docx/docx2python__tests__resources__apples_and_pears.docx",
      "docx/docx2python__tests__resources__comments.docx",
      "encrypted/msoffcrypto__tests__inputs__example_password.docx",
      "doc/fmtcorpus__pdfCabinetOfHorrors__externalLink.doc",
      "other-formats/fmtcorpus__office__wordprocessing__WordPerfect50__testWordPerfect_50.doc",
  };
  fs::create_directory(folder / "sub");
  // An old time, so that any write shows.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  int copied = 0;
  for (const auto& sample : samples) {
    if (!fs::exists(Corpus(sample))) continue;
    const fs::path target = (copied % 2 ? folder / "sub" : folder.path()) /
                            fs::path(sample).filename();
    fs::copy_file(Corpus(sample), target);
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    fs::last_write_time(target, past);
    ++copied;
  }
  if (copied == 0) GTEST_SKIP() << "corpus not found";
  const auto before = Snapshot(folder.path());

  // Every kind that changes documents, with a backup and a password asked for.
  const std::string tasks =
      std::string(kReplaceThe) +
      "--task '{\"kind\":\"tkSetFontSize\",\"Size\":20}' "
      "--task '{\"kind\":\"tkReplaceFontSize\",\"Size\":11,\"NewSize\":14}' "
      "--task '{\"kind\":\"tkReplaceFont\",\"Size\":11,\"FontName\":\"Calibri\",\"NewFontName\":\"Arial\"}' "
      "--task '{\"kind\":\"tkRemoveHighlighting\"}' "
      "--task '{\"kind\":\"tkReplaceTextAndFont\",\"TextFind\":\"a\",\"TextReplace\":\"b\"}' "
      "--task '{\"kind\":\"tkWordCount\",\"IncludeNotes\":true}' --task '{\"kind\":\"tkLetterCount\"}' ";
  const Output r = Batch("--dry-run --backup --password Password1234_ --filter '*.doc*' " + tasks +
                         Quote(folder.path()));
  EXPECT_EQ(Snapshot(folder.path()), before);  // no file changed, added or removed
  EXPECT_EQ(r.out.rfind("Preview: nothing was changed.", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\nChanges by task:\n1. Find/Replace Text: "), std::string::npos) << r.out;
  // The protected sample opens with the password and would not be newly protected.
  EXPECT_NE(r.out.find("A real run would newly protect"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("  " + (folder / "msoffcrypto__tests__inputs__example_password.docx").string()),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("would be newly protected with the password"), std::string::npos) << r.err;
}

TEST_F(PreviewProgramTest, ARealRunTellsHowManyDocumentsItNewlyProtected) {
  const fs::path sample = Corpus("encrypted/msoffcrypto__tests__inputs__example_password.docx");
  if (!fs::exists(sample)) GTEST_SKIP() << "corpus not found: " << sample;
  fs::copy_file(sample, folder / "protected.docx");
  for (const char* name : {"one.docx", "two.docx"}) {
    WritePackage(folder / name, {{"word/document.xml", DocumentXml("<w:p><w:r><w:t>x</w:t></w:r></w:p>")}});
  }
  const Output r = Batch("--password Password1234_ " + Quote(folder.path()));
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  const std::string engine = "plenwick-batch: Engine: built-in engine with LibreOffice, the first engine available\n";
  EXPECT_EQ(r.err, engine + "plenwick-batch: 2 documents newly protected with the password\n");
  // Now all three are protected: the next run protects none anew.
  EXPECT_EQ(Batch("--password Password1234_ " + Quote(folder.path())).err,
            engine + "plenwick-batch: 0 documents newly protected with the password\n");
  EXPECT_EQ(Batch(Quote(folder.path())).err.find("newly protected"), std::string::npos);
}

TEST_F(PreviewProgramTest, ChangeCountsEqualAnIndependentCountOfTheMatches) {
  // Fixtures: matches split across runs, in any case, in tables, beside deleted text and
  // text boxes, which replace-all leaves alone.
  WritePackage(folder / "split.docx",
               {{"word/document.xml",
                 DocumentXml("<w:p><w:r><w:t>Th</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>e cat, "
                             "THE hat; thethe</w:t></w:r></w:p>"
                             "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>in the cell</w:t></w:r></w:p></w:tc>"
                             "</w:tr></w:tbl>"
                             "<w:p><w:del w:id=\"1\" w:author=\"a\"><w:r><w:delText>the</w:delText></w:r>"
                             "</w:del><w:r><w:t xml:space=\"preserve\">t he </w:t></w:r></w:p>")}});
  WritePackage(folder / "none.docx",
               {{"word/document.xml", DocumentXml("<w:p><w:r><w:t>nothing here</w:t></w:r></w:p>")}});
  int corpus = 0;
  for (const char* sample : {"docx/docx4j__docs__Docx4j_GettingStarted.docx",
                             "docx/oxpt__TestFiles__WC__WC004-Large.docx",
                             "docx/oxpt__TestFiles__HC040-Hyperlink-Fieldcode-01.docx",
                             "docx/docx2python__tests__resources__paragraphs_and_tables.docx"}) {
    if (!fs::exists(Corpus(sample))) continue;
    fs::copy_file(Corpus(sample), folder / fs::path(sample).filename());
    ++corpus;
  }
  const Output r = Batch("--dry-run --json --filter '*.docx' " + std::string(kReplaceThe) +
                         "--task '{\"kind\":\"tkWordCount\"}' " + Quote(folder.path()));
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const auto lines = JsonLines(r.out);
  ASSERT_EQ(lines.size(), 2u + corpus + 1);  // documents, then the preview's totals
  int64_t total = 0;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string path = lines[i]["path"];
    const int64_t expected = std::stoll(Python("count " + Quote(path) + " the"));
    EXPECT_EQ(lines[i]["changes"], nlohmann::json::array({expected, nullptr})) << path;
    if (fs::path(path).filename() == "split.docx") {
      EXPECT_EQ(expected, 5);
    }
    total += expected;
  }
  EXPECT_EQ(lines.back()["preview"], true);
  EXPECT_EQ(lines.back()["changes"], nlohmann::json::array({total, nullptr}));

  // Several workers preview the same: the same lines, each with its engine and place in
  // the list beside its changes.
  const Output jobs = Batch("--dry-run --json --jobs 3 --filter '*.docx' " + std::string(kReplaceThe) +
                            "--task '{\"kind\":\"tkWordCount\"}' " + Quote(folder.path()));
  ASSERT_EQ(jobs.status, 0) << jobs.out << jobs.err;
  EXPECT_EQ(JsonLines(jobs.out), lines);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["index"], i);
    EXPECT_TRUE(lines[i]["engine"].is_string());
  }
}

TEST_F(PreviewProgramTest, TheSpreadsheetReadsBackThroughPythonsCsvModule) {
  const fs::path sub = folder / "Ordner, \"zwei\" ü";
  fs::create_directory(sub);
  const std::vector<std::string> names = {"a, b.docx", "say \"hi\".docx", "Ελληνικά 日本語.docx",
                                          "plain.docx"};
  for (const auto& name : names) {
    WritePackage(sub / name,
                 {{"word/document.xml", DocumentXml("<w:p><w:r><w:t>the one, the two</w:t></w:r></w:p>")}});
  }
  WriteFile(sub / "broken.docx", "not a package\n");
  const fs::path csv = scratch / "results.csv";
  const Output r = Batch("--csv " + Quote(csv) + " " + kReplaceThe +
                         "--task '{\"kind\":\"tkWordCount\"}' --task '{\"kind\":\"tkReplaceText\","
                         "\"FindText\":\"x\",\"ReplaceText\":\"y\"}' " + Quote(folder.path()));
  EXPECT_EQ(r.status, 1) << r.out << r.err;  // broken.docx failed

  const auto rows = nlohmann::json::parse(Python("csv " + Quote(csv)));
  ASSERT_EQ(rows.size(), 6u) << rows.dump();
  EXPECT_EQ(rows[0], nlohmann::json::array({"Folder", "File name", "Words", "Letters", "Status",
                                            "Error", "Engine", "Find/Replace Text", "Word Count",
                                            "Find/Replace Text"}));
  std::set<std::string> seen;
  for (size_t i = 1; i < rows.size(); ++i) {
    const auto& row = rows[i];
    ASSERT_EQ(row.size(), 10u) << row.dump();
    EXPECT_EQ(row[0], sub.string());
    const std::string name = row[1];
    seen.insert(name);
    EXPECT_EQ(row[3], "");  // letters were not counted
    EXPECT_FALSE(std::string(row[6]).empty());
    if (name == "broken.docx") {
      EXPECT_EQ(row[4], "failed");
      EXPECT_FALSE(std::string(row[5]).empty());
      EXPECT_EQ(row[7], "");
      EXPECT_EQ(row[8], "");
    } else {
      EXPECT_EQ(row[2], "4");
      EXPECT_EQ(row[4], "ok");
      EXPECT_EQ(row[5], "");
      EXPECT_EQ(row[7], "2");
      EXPECT_EQ(row[8], "");  // a count task changes nothing
      EXPECT_EQ(row[9], "0");
    }
  }
  std::set<std::string> expected(names.begin(), names.end());
  expected.insert("broken.docx");
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace plenwick::testing
