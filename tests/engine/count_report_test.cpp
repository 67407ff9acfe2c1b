// The count report built from a run's results, without any window.

#include <gtest/gtest.h>

#include "engine/count_report.h"
#include "engine_fixture.h"

namespace plenwick::engine {
namespace {

using Lines = std::vector<std::string>;

struct ReportCase {
  const char* name;
  Lines reportLines;
  std::vector<DocumentOutcome> outcomes;
  int32_t words, letters;
  std::string dateTime;
  Lines expected;
};

TEST(BuildReportTest, Table) {
  const ReportCase cases[] = {
      {"two documents",
       {"/docs/a.doc", "12", "60", "/docs/Annual report.doc", "150", "700"},
       {},
       162,
       760,
       "2009-03-17 14:03:27",
       {"Date / Time....................: 2009-03-17 14:03:27",
        "Word/letters count summary.....:", "", "a.doc..........................:12 / 60",
        "Annual report.doc..............:150 / 700", "",
        "Totals: 162 words and 760 letters in 2 documents"}},
      {"empty run",
       {},
       {},
       0,
       0,
       "2009-03-17 14:03:27",
       {"Date / Time....................: 2009-03-17 14:03:27",
        "Word/letters count summary.....:", "", "", "Totals: 0 words and 0 letters in 0 documents"}},
      {"midnight: the caller gives the date alone",
       {"/d/x.docx", "unknown", "unknown"},
       {},
       0,
       0,
       "2009-03-17",
       {"Date / Time....................: 2009-03-17", "Word/letters count summary.....:", "",
        "x.docx.........................:unknown / unknown", "",
        "Totals: 0 words and 0 letters in 1 documents"}},
      {"a long name sets the width; names are trimmed; same names repeat",
       {"/d/ a very long document file name.docx ", "5", "9", "/e/ x.doc", "1", "2", "/f/ x.doc",
        "3", "4"},
       {},
       9,
       15,
       "1/2/03 4:05:06 PM",
       {"Date / Time.............................: 1/2/03 4:05:06 PM",
        "Word/letters count summary..............:", "",
        "a very long document file name.docx.....:5 / 9",
        "x.doc...................................:1 / 2",
        "x.doc...................................:3 / 4",
        "", "Totals: 9 words and 15 letters in 3 documents"}},
      {"negative totals in plain decimal",
       {},
       {},
       -5,
       -2147483647 - 1,
       "d",
       {"Date / Time....................: d", "Word/letters count summary.....:", "", "",
        "Totals: -5 words and -2147483648 letters in 0 documents"}},
      {"an incomplete last triple is ignored",
       {"/d/a.doc", "1", "2", "/d/b.doc"},
       {},
       1,
       2,
       "t",
       {"Date / Time....................: t", "Word/letters count summary.....:", "",
        "a.doc..........................:1 / 2", "", "Totals: 1 words and 2 letters in 1 documents"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildReport(c.reportLines, c.outcomes, c.words, c.letters, c.dateTime), c.expected);
  }
}

TEST(BuildReportTest, FailedDocumentsShowTheirReasonAndACount) {
  const Lines lines = BuildReport({"/d/a.docx", "unknown", "unknown", "/d/b.docx", "10", "40"},
                                  {{true, "The password is incorrect.\nTry again. "}, {}}, 10, 40,
                                  "2009-03-17 14:03:27");
  EXPECT_EQ(lines, (Lines{"Date / Time....................: 2009-03-17 14:03:27",
                          "Word/letters count summary.....:", "",
                          "a.docx.........................:unknown / unknown  failed: The "
                          "password is incorrect. Try again.",
                          "b.docx.........................:10 / 40", "",
                          "Totals: 10 words and 40 letters in 2 documents",
                          "1 of 2 documents failed"}));
}

TEST(BuildReportTest, FailureWithoutReasonStillSaysItFailed) {
  const Lines lines = BuildReport({"/d/a.docx", "unknown", "unknown"}, {{true, ""}}, 0, 0, "t");
  EXPECT_EQ(lines[3], "a.docx.........................:unknown / unknown  failed: unknown error");
  EXPECT_EQ(lines.back(), "1 of 1 documents failed");
}

#ifndef _WIN32
TEST(BuildReportTest, ColonInAFileNameIsNotTakenForTheColumn) {
  const Lines lines = BuildReport({"/d/10:30 notes.doc", "4", "8"}, {}, 4, 8, "t");
  EXPECT_EQ(lines[3], "10:30 notes.doc................:4 / 8");
}
#endif

// The report of a real run over the recording word processor.
class BuildReportRunTest : public ::testing::Test, public testing::EngineTest {};

TEST_F(BuildReportRunTest, ReportOfARunWithAFailure) {
  const std::string a = Document("a.docx");
  const std::string b = Document("b.docx");
  host.rows = {{a}, {b}};
  host.AddTask(tkWordCount);
  word.Script("Word.ActiveDocument ComputeStatistics(0)", automation::Variant(int32_t{7}));
  word.FailAt("Word.Documents call Open", "The password is incorrect.", 2);
  engine.Run();
  EXPECT_EQ(BuildReport(engine, "now"),
            (Lines{"Date / Time....................: now", "Word/letters count summary.....:", "",
                   "a.docx.........................:7 / unknown",
                   "b.docx.........................:unknown / unknown  failed: The password is "
                   "incorrect.",
                   "", "Totals: 7 words and 0 letters in 2 documents", "1 of 2 documents failed"}));
}

}  // namespace
}  // namespace plenwick::engine
