#include <gtest/gtest.h>

#include "util/file_paths.h"
#include "util/wildcard.h"

namespace plenwick::util {
namespace {

TEST(Wildcard, MatchesLikeAFileSearch) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"report.doc", "*.doc", true},     {"REPORT.DOC", "*.doc", true},
      {"report.docx", "*.doc", false},   {"report.docx", "*.doc?", true},
      {"a.doc.bak", "*.doc", false},     {"x", "*", true},
      {"", "*", true},                   {"", "?", false},
      {"ab", "a?", true},                {"a", "a?", false},
      {"é.doc", "?.doc", true},          {"aaaab", "*a*b", true},
      {"notes.txt", "*.doc", false},     {"abc", "abc", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  }
}

TEST(FilePaths, FileNameAndBackupName) {
  EXPECT_EQ(FileNameOf("/docs/report.doc"), "report.doc");
  EXPECT_EQ(FileNameOf("report.doc"), "report.doc");
  EXPECT_EQ(BackupPathFor("/docs/report.doc"), "/docs/old_report.doc");
  EXPECT_EQ(BackupPathFor("report.doc"), "old_report.doc");
}

}  // namespace
}  // namespace plenwick::util
