// The engine a run uses: the first that starts unless one is chosen, a chosen engine that
// cannot start failing the run before any document, the line that says which engine served
// and why, and the time limit handed to the word processors.

#include <gtest/gtest.h>

#include <fstream>

#include "automation/engine_choice.h"
#include "automation/time_limits.h"
#include "engine/engine_line.h"
#include "engine/run_report.h"
#include "engine_fixture.h"

namespace plenwick::testing {
namespace {

using automation::EngineChoice;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Beside the recording word processor ("recording", priority 0), a preferred one that
// cannot start, as Word that is already running is refused.
class EngineChoiceTest : public ::testing::Test, public EngineTest {
 protected:
  EngineChoiceTest() {
    automation::RegisterProvider(kProgId, "preferred", 5, [this]() -> automation::Variant {
      ++preferredAsked;
      throw automation::AutomationError("CreateOleObject", "it is running");
    });
    automation::ClearEngineTargets();
  }
  ~EngineChoiceTest() override {
    automation::UnregisterProvider(kProgId, "preferred");
    automation::ClearEngineTargets();
    automation::SetTimeLimits({});
  }

  // A replace over one document; the run, or what it raised.
  std::unique_ptr<engine::ParallelRun> Run(EngineChoice choice, std::string* error = nullptr) {
    engine::RunRequest request;
    request.progId = kProgId;
    request.engine = choice;
    request.documentSeconds = 7;
    request.tasks.push_back(*engine::CreateTask(engine::tkReplaceText).task);
    auto run = std::make_unique<engine::ParallelRun>(std::move(request));
    engine::RunObserver observer;
    try {
      run->Run({document}, observer);
    } catch (const std::exception& e) {
      if (error) *error = e.what();
    }
    return run;
  }

  int preferredAsked = 0;
  std::string document = Document("report.docx", "original");
};

TEST_F(EngineChoiceTest, AutomaticTakesTheFirstThatStartsAndSaysWhyThePreferredWasNot) {
  const auto run = Run(EngineChoice::Automatic);
  EXPECT_EQ(run->ProviderName(), "recording");
  EXPECT_EQ(preferredAsked, 1);
  const std::string line = "Engine: recording, because preferred: it is running";
  EXPECT_EQ(engine::EngineLine(*run), line);
  // A surprise belongs at the report's end.
  EXPECT_EQ(engine::ReportEngineLine(*run), line);
  const auto report = engine::BuildRunReport(run->Results(), false, "now", false,
                                             engine::ReportEngineLine(*run));
  EXPECT_EQ(report.back(), line);

  // With nothing passed over, the report stays as it always was.
  automation::UnregisterProvider(kProgId, "preferred");
  const auto plain = Run(EngineChoice::Automatic);
  EXPECT_EQ(engine::EngineLine(*plain), "Engine: recording, the first engine available");
  EXPECT_EQ(engine::ReportEngineLine(*plain), "");
}

TEST_F(EngineChoiceTest, AChosenEngineIsTheOnlyOneAsked) {
  automation::SetEngineTarget(EngineChoice::BuiltIn, {kProgId, "recording"});
  const auto run = Run(EngineChoice::BuiltIn);
  EXPECT_EQ(preferredAsked, 0);
  EXPECT_EQ(run->ProviderName(), "recording");
  EXPECT_EQ(engine::ReportEngineLine(*run), "Engine: recording, as chosen");
  ASSERT_EQ(run->Results().size(), 1u);
  EXPECT_FALSE(run->Results()[0].outcome.failed) << run->Results()[0].outcome.error;
}

// Each way a chosen engine can be missing: never registered in this program, or
// registered and unable to start. The run fails before its first document, which no
// engine opens, and nothing is written.
TEST_F(EngineChoiceTest, AChosenEngineThatCannotStartFailsTheRunTouchingNothing) {
  struct Case {
    EngineChoice choice;
    std::string expected;
  } cases[] = {
      {EngineChoice::LibreOffice, "LibreOffice cannot be used"},
      {EngineChoice::Word, "it is running"},
  };
  automation::SetEngineTarget(EngineChoice::Word, {kProgId, "preferred"});
  for (const Case& c : cases) {
    SCOPED_TRACE(automation::EngineChoiceName(c.choice));
    std::string error;
    const auto run = Run(c.choice, &error);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(run->Reached(), 0u);
    EXPECT_EQ(ReadFile(document), "original");
    EXPECT_TRUE(word.Calls(true).empty());  // the recording engine was never created
  }
  EXPECT_EQ(preferredAsked, 1);
}

TEST_F(EngineChoiceTest, TheRunHandsItsTimeLimitToTheEngines) {
  int seen = -1;
  automation::RegisterProvider(kProgId, "recording", 0, [this, &seen] {
    seen = automation::CurrentTimeLimits().documentSeconds;
    return word.Application();
  });
  Run(EngineChoice::Automatic);
  EXPECT_EQ(seen, 7);
}

TEST(EngineChoiceNames, ReadAsTheCommandLineWritesThem) {
  for (const EngineChoice choice : {EngineChoice::Automatic, EngineChoice::BuiltIn, EngineChoice::Word,
                                    EngineChoice::LibreOffice}) {
    EXPECT_EQ(automation::EngineChoiceFromName(automation::EngineChoiceName(choice)), choice);
  }
  EXPECT_FALSE(automation::EngineChoiceFromName("Word").has_value());
  EXPECT_FALSE(automation::EngineChoiceFromName("").has_value());
}

}  // namespace
}  // namespace plenwick::testing
