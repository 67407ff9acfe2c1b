#include <gtest/gtest.h>

#include "util/backup_names.h"
#include "util/file_paths.h"
#include "util/filter_match.h"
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

TEST(FilterMatch, FollowsWindowsFileSearches) {
  struct Case {
    const char* name;
    const char* filter;
    bool matches;
  };
  const Case cases[] = {
      // A three-character extension also finds longer extensions that begin with it.
      {"a.doc", "*.doc", true},          {"b.docx", "*.doc", true},
      {"c.dot", "*.doc", false},         {"B.DOCM", "*.doc", true},
      {"b.docx", "*.do?", true},         {"b.docx", "b.doc", true},
      {"ab.docx", "a.doc", false},       {"a.doc.bak", "*.doc", false},
      {"b.docx", "*.docx", true},        {"b.docxy", "*.docx", false},  // four stay exact
      {"b.do", "*.doc", false},          {"été.docx", "*.doc", true},
      // ".*" also finds names without a dot.
      {"README", "*.*", true},           {"a.b", "*.*", true},
      {"notes", "notes.*", true},        {"notes2", "notes.*", false},
      // Several patterns separated by ";", blanks around them ignored.
      {"a.rtf", "*.docx;*.rtf", true},   {"a.docx", "*.docx; *.rtf", true},
      {"a.odt", "*.docx;*.rtf", false},  {"a.rtf", ";;*.rtf;", true},
      {"a.doc", "", false},              {"a.doc", " ; ", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesFilter(c.name, c.filter), c.matches) << c.name << " ~ " << c.filter;
  }
}

TEST(FilePaths, FileNameAndBackupName) {
  EXPECT_EQ(FileNameOf("/docs/report.doc"), "report.doc");
  EXPECT_EQ(FileNameOf("report.doc"), "report.doc");
  EXPECT_EQ(BackupPathFor("/docs/report.doc"), "/docs/old_report.doc");
  EXPECT_EQ(BackupPathFor("report.doc"), "old_report.doc");
}

// The searches leave out every name a backup can have, and only those.
TEST(BackupNames, ThePatternFindsEveryBackupAndNoDocument) {
  for (const char* document : {"/docs/report.docx", "/docs/old.docx", "/docs/a b.doc", "x.odt"}) {
    const std::string backup = FileNameOf(BackupPathFor(document));
    EXPECT_TRUE(MatchesWildcard(backup, kBackupsPattern)) << backup;
    EXPECT_FALSE(MatchesWildcard(FileNameOf(document), kBackupsPattern)) << document;
  }
  struct Case {
    const char* name;
    bool backup;
  };
  const Case cases[] = {
      {"old_2_report.docx", true},  // the earlier generations a run may keep
      {"old_17_report.docx", true}, {"old_old_report.docx", true}, {"OLD_report.DOCX", true},
      {"older.docx", false},        {"bold_report.docx", false},   {"old.docx", false},
      {"report_old_.docx", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.name, kBackupsPattern), c.backup) << c.name;
  }
}

}  // namespace
}  // namespace plenwick::util
