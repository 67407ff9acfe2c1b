// A run that nobody watches: Word busy for a while, Word that never answers, Word that
// hangs inside a call, and a Word that is not the run's own.

#include <algorithm>

#include "automation/automation_error.h"
#include "automation/provider_registry.h"
#include "com_fixture.h"

namespace plenwick::testing {
namespace {

using automation::Variant;

int Count(const Lines& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class ComBusy : public ComTest {
 protected:
  void Reject(int count, const std::string& after = "") {
    control_.Call("FakeReject", {Variant(int32_t{count}), Variant(after)});
  }
};

TEST_P(ComBusy, RejectedCallsAreAskedAgainUntilWordTakesThem) {
  const std::string a = Document("a.docx");
  host.rows = {{a}};
  host.AddTask(engine::tkWordCount);
  Script("Word.ActiveDocument ComputeStatistics(0)", int32_t{7});
  Reject(3, "Word.Documents call Open");
  engine.Run();
  EXPECT_EQ(Rejected(), 3);
  EXPECT_EQ(engine.ReportLines(), (Lines{a, "7", "unknown"}));
  EXPECT_EQ(engine.FailedCount(), 0);
  EXPECT_EQ(Starts(), 1);
  // Each rejected call was made once more, and nothing twice (a word count asks twice).
  EXPECT_EQ(Count(Log(), "Word.ActiveDocument call ComputeStatistics(i4:0)"), 2);
}

TEST_P(ComBusy, WordThatNeverAnswersFailsItsDocumentAndTheNextGetsAnotherWord) {
  com::ComOptions options;
  options.busySeconds = 1;
  UseOptions(options);
  const std::string a = Document("a.docx");
  const std::string b = Document("b.docx");
  host.rows = {{a}, {b}};
  host.AddTask(engine::tkWordCount);
  Script("Word.ActiveDocument ComputeStatistics(0)", int32_t{7});
  Reject(-1, "Word.Documents call Open");  // every call after a's Open, of that Word only
  engine.Run();
  ASSERT_EQ(engine.Outcomes().size(), 2u);
  EXPECT_TRUE(engine.Outcomes()[0].failed);
  EXPECT_EQ(engine.Outcomes()[0].error.rfind("Word did not respond", 0), 0u)
      << engine.Outcomes()[0].error;
  EXPECT_FALSE(engine.Outcomes()[1].failed) << engine.Outcomes()[1].error;
  EXPECT_EQ(engine.ReportLines(), (Lines{a, "unknown", "unknown", b, "7", "unknown"}));
  EXPECT_EQ(Starts(), 2);
  // The second Word got the run's settings before its document.
  const Lines calls = Log();
  EXPECT_EQ(Count(calls, "Word put AutomationSecurity(i4:3)"), 2);
  EXPECT_EQ(Count(calls, "Word put DisplayAlerts(i4:0)"), 2);
  EXPECT_EQ(calls.back(), "Word call Quit(i4:0, &variant(error:0x80020004), "
                          "&variant(error:0x80020004))");
}

PLENWICK_ON_BOTH_SERVERS(ComBusy);

// Only a local server has a process of its own to end or to be.
class ComProcess : public ComTest {};

TEST_P(ComProcess, HungWordIsEndedAndTheNextDocumentGetsANewOne) {
  com::ComOptions options;
  options.documentSeconds = 5;  // room for the other documents on a loaded machine
  UseOptions(options);
  const std::string a = Document("a.docx");
  const std::string b = Document("b.docx");
  const std::string c = Document("c.docx");
  host.rows = {{a}, {b}, {c}};
  host.AddTask(engine::tkWordCount);
  Script("Word.ActiveDocument ComputeStatistics(0)", int32_t{5});
  control_.Call("FakeHangAt", {Variant("Word.Documents call Open"), Variant(int32_t{2})});
  engine.Run();
  ASSERT_EQ(engine.Outcomes().size(), 3u);
  EXPECT_FALSE(engine.Outcomes()[0].failed) << engine.Outcomes()[0].error;
  EXPECT_TRUE(engine.Outcomes()[1].failed);
  EXPECT_EQ(engine.Outcomes()[1].error,
            "Microsoft Word did not finish the document within 5 seconds; it was ended and will "
            "be started again");
  EXPECT_FALSE(engine.Outcomes()[2].failed) << engine.Outcomes()[2].error;
  EXPECT_EQ(engine.ReportLines(),
            (Lines{a, "5", "unknown", b, "unknown", "unknown", c, "5", "unknown"}));
  EXPECT_EQ(Starts(), 2);
  const Lines calls = Log();
  const auto opens = std::count_if(calls.begin(), calls.end(), [](const std::string& line) {
    return line.rfind("Word.Documents call Open(", 0) == 0;
  });
  EXPECT_EQ(opens, 3);
  EXPECT_EQ(Count(calls, "Word put AutomationSecurity(i4:3)"), 2);
  EXPECT_EQ(calls[calls.size() - 2], "Word put AutomationSecurity(i4:1)");
}

// A save outlasting the document's limit is never cut short: it has a limit of its own,
// five times as long. The document is saved and the same Word goes on. (The limit leaves
// the documents room on a loaded machine, where Wine takes seconds over one.)
TEST_P(ComProcess, ASaveLongerThanTheDocumentLimitIsNotCutShort) {
  com::ComOptions options;
  options.documentSeconds = 6;
  UseOptions(options);
  const std::string a = Document("a.docx");
  const std::string b = Document("b.docx");
  host.rows = {{a}, {b}};
  host.AddTask(engine::tkReplaceText);
  control_.Call("FakeHangAt", {Variant("Word.ActiveDocument call SaveAs"), Variant(int32_t{1}),
                               Variant(int32_t{9000})});
  engine.Run();
  ASSERT_EQ(engine.Outcomes().size(), 2u);
  EXPECT_FALSE(engine.Outcomes()[0].failed) << engine.Outcomes()[0].error;
  EXPECT_FALSE(engine.Outcomes()[1].failed) << engine.Outcomes()[1].error;
  EXPECT_EQ(Starts(), 1);
}

// For Each is watched like any call: a Word that hangs while handing out the story ranges
// is ended, its document fails, and the next document gets a Word started again.
TEST_P(ComProcess, WordThatHangsInForEachIsEndedAndTheNextDocumentGetsANewOne) {
  com::ComOptions options;
  options.documentSeconds = 5;  // room for the other documents on a loaded machine
  UseOptions(options);
  const std::string a = Document("a.docx");
  const std::string b = Document("b.docx");
  host.rows = {{a}, {b}};
  engine::TActionTask& task = host.AddTask(engine::tkReplaceText);
  task.FindText = "cat";
  task.ReplaceText = "dog";
  task.Everywhere = true;
  Script("Word.ActiveDocument.StoryRanges _NewEnum", int32_t{1});
  control_.Call("FakeHangAt", {Variant("Word.ActiveDocument.StoryRanges get _NewEnum"), Variant(int32_t{1})});
  engine.Run();
  ASSERT_EQ(engine.Outcomes().size(), 2u);
  EXPECT_TRUE(engine.Outcomes()[0].failed);
  EXPECT_EQ(engine.Outcomes()[0].error,
            "Microsoft Word did not finish the document within 5 seconds; it was ended and will "
            "be started again");
  EXPECT_FALSE(engine.Outcomes()[1].failed) << engine.Outcomes()[1].error;
  EXPECT_EQ(Starts(), 2);
}

TEST_P(ComProcess, WordThatHangsWhileStartingIsEndedAndTheNextStartWorks) {
  com::ComOptions options;
  options.callSeconds = 8;  // the second start must fit in it on a loaded machine
  UseOptions(options);
  control_.Call("FakeHangAt", {Variant("Word create"), Variant(int32_t{1})});
  try {
    automation::CreateOleObject(progId_);
    ADD_FAILURE() << "a Word that did not start was taken";
  } catch (const automation::AutomationError& e) {
    EXPECT_NE(std::string(e.what()).find(
                  "(Microsoft Word: Microsoft Word did not start within 8 seconds; it was ended)"),
              std::string::npos)
        << e.what();
  }
  Variant word = automation::CreateOleObject(progId_);
  word.Call("Quit");
  EXPECT_EQ(Starts(), 2);
}

TEST_P(ComProcess, AWordAlreadyRunningIsNeverDriven) {
  // The control class is served by one process for every client, already running here:
  // creating it starts no Word of the run's own.
  const std::string shared = "Plenwick.FakeWord.LocalControl";
  ASSERT_TRUE(com::RegisterComProvider(shared));
  try {
    automation::CreateOleObject(shared);
    ADD_FAILURE() << "a Word already running was taken";
  } catch (const automation::AutomationError& e) {
    EXPECT_NE(std::string(e.what()).find("already running"), std::string::npos) << e.what();
  }
  com::UnregisterComProvider(shared);
  EXPECT_TRUE(Log().empty());  // the running one is untouched, and still answers
}

INSTANTIATE_TEST_SUITE_P(Fake, ComProcess, ::testing::Values(kLocalServer), ServerName);

}  // namespace
}  // namespace plenwick::testing
