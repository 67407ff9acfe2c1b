// plenwick-batch and the backups of an earlier run: a second run over the same folder does
// not take them for documents, unless asked to.

#include <gtest/gtest.h>

#include <filesystem>

#include "docx_builder.h"
#include "program_output.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;

ProgramOutput Batch(const std::string& arguments) {
  return RunProgram(std::string(PLENWICK_BATCH) + " " + arguments + " 2>/dev/null");
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(PlenwickBatchBackups, ASecondRunDoesNotProcessTheBackupsOfTheFirst) {
  TempFolder folder;
  for (const char* name : {"a.docx", "sub/b.docx"}) {
    fs::create_directories((folder / name).parent_path());
    WritePackage(folder / name,
                 {{"word/document.xml", DocumentXml("<w:p><w:r><w:t>one colour</w:t></w:r></w:p>")}});
  }
  const std::string replace =
      "--task '{\"kind\":\"tkReplaceText\",\"FindText\":\"colour\",\"ReplaceText\":\"color\"}' ";
  const auto first = Batch("--backup " + replace + Quote(folder.path()));
  ASSERT_EQ(first.status, 0) << first.out;
  ASSERT_TRUE(fs::exists(folder / "old_a.docx"));
  ASSERT_TRUE(fs::exists(folder / "sub" / "old_b.docx"));
  // An earlier generation kept beside them is a backup too.
  fs::copy_file(folder / "old_a.docx", folder / "old_2_a.docx");

  const std::string count = "--task '{\"kind\":\"tkWordCount\"}' ";
  const auto second = Batch("--backup " + replace + count + Quote(folder.path()));
  EXPECT_EQ(second.status, 0) << second.out;
  EXPECT_NE(second.out.find("Totals: 4 words and 0 letters in 2 documents"), std::string::npos)
      << second.out;
  EXPECT_EQ(second.out.find("old_"), std::string::npos) << second.out;
  // A backup taken for a document would have got a backup of its own.
  for (const char* name : {"old_old_a.docx", "old_old_2_a.docx", "sub/old_old_b.docx"}) {
    EXPECT_FALSE(fs::exists(folder / name)) << name;
  }

  const auto all = Batch("--include-backups " + count + Quote(folder.path()));
  EXPECT_EQ(all.status, 0) << all.out;
  EXPECT_NE(all.out.find("in 5 documents"), std::string::npos) << all.out;
  for (const char* name : {"old_a.docx", "old_2_a.docx", "old_b.docx"}) {
    EXPECT_NE(all.out.find(name), std::string::npos) << name << "\n" << all.out;
  }
}

}  // namespace
}  // namespace plenwick::testing
