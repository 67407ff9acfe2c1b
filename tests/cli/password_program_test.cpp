// plenwick-batch with a password: the report's last line says how many documents the run
// protected anew, as standard error always did; a run without one keeps its report.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "docx_builder.h"
#include "program_output.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(PlenwickBatchPasswordReport, TheReportEndsWithTheDocumentsNewlyProtected) {
  TempFolder folder;
  const fs::path sample = fs::path(PLENWICK_CORPUS_DIR) / "encrypted" /
                          "msoffcrypto__tests__inputs__example_password.docx";
  if (!fs::exists(sample)) GTEST_SKIP() << "corpus not found: " << sample;
  fs::copy_file(sample, folder / "protected.docx");
  for (const char* name : {"plain1.docx", "plain2.docx"}) {
    WritePackage(folder / name, {{"word/document.xml", DocumentXml("<w:p><w:r><w:t>one two</w:t></w:r></w:p>")}});
  }
  const std::string batch = std::string(PLENWICK_BATCH) + " --task '{\"kind\":\"tkWordCount\"}' ";
  const fs::path errors = folder / "stderr.txt";

  const auto plain = RunProgram(batch + Quote(folder / "plain1.docx") + " 2>/dev/null");
  EXPECT_EQ(plain.status, 0) << plain.out;
  EXPECT_EQ(SplitLines(plain.out).back(), "Totals: 2 words and 0 letters in 1 documents") << plain.out;

  const auto run = RunProgram(batch + "--password Password1234_ --report " + Quote(folder / "r.rtf") +
                              " " + Quote(folder.path()) + " 2>" + Quote(errors));
  EXPECT_EQ(run.status, 0) << run.out;
  const auto lines = SplitLines(run.out);
  ASSERT_GE(lines.size(), 2u) << run.out;
  const std::string& totals = lines[lines.size() - 2];
  EXPECT_EQ(totals.rfind("Totals: ", 0), 0u) << run.out;
  EXPECT_NE(totals.find(" letters in 3 documents"), std::string::npos) << run.out;
  EXPECT_EQ(lines.back(), "2 documents newly protected with the password") << run.out;
  EXPECT_NE(ReadFile(folder / "r.rtf").find("2 documents newly protected with the password"),
            std::string::npos);
  EXPECT_NE(ReadFile(errors).find("plenwick-batch: 2 documents newly protected with the password\n"),
            std::string::npos)
      << ReadFile(errors);

  // Once protected, a second run protects nothing anew.
  const auto again = RunProgram(batch + "--password Password1234_ " + Quote(folder.path()) + " 2>/dev/null");
  EXPECT_EQ(SplitLines(again.out).back(), "0 documents newly protected with the password") << again.out;
}

}  // namespace
}  // namespace plenwick::testing
