// Before a run with a password: how many documents it protects anew, told from the files by
// the provider asked first, and the question the window asks with those counts.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "automation/provider_registry.h"
#include "engine/protection_forecast.h"

namespace plenwick::engine {
namespace {

namespace fs = std::filesystem;
using automation::FileProtection;

constexpr char kProgId[] = "Test.Forecast";

// A provider whose probe reads the answer from the file: "none", "protected", "rtf".
FileProtection ProbeByContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (text == "none") return FileProtection::None;
  if (text == "protected") return FileProtection::Protected;
  if (text == "rtf") return FileProtection::CannotHold;
  return FileProtection::NotKnown;
}

class ProtectionForecastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("plenwick-forecast-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override {
    for (const char* name : {"engine", "word", "built-in"}) automation::UnregisterProvider(kProgId, name);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  void Register(const char* name, int priority, bool probes) {
    automation::ProviderExtras extras;
    extras.hasPassword = probes;
    if (probes) {
      extras.fileProtection = [this](const std::string& path) {
        ++probed;
        return ProbeByContent(path);
      };
    }
    automation::RegisterProvider(kProgId, name, priority, [] { return automation::Variant(); }, extras);
  }
  std::string File(const std::string& name, const std::string& content) {
    std::ofstream(folder / name, std::ios::binary) << content;
    return (folder / name).string();
  }
  std::vector<std::string> MixedDocuments() {
    return {File("a.docx", "none"),      File("b.docx", "none"),
            File("c.docx", "protected"), File("d.rtf", "rtf"),
            File("e.doc", "what is it"), (folder / "gone.docx").string()};
  }

  fs::path folder;
  int probed = 0;
};

TEST_F(ProtectionForecastTest, TheProviderAskedFirstTellsFromTheFiles) {
  Register("engine", 0, true);
  const ProtectionForecast forecast = ForecastProtection(kProgId, MixedDocuments());
  EXPECT_TRUE(forecast.told);
  EXPECT_EQ(forecast.provider, "engine");
  EXPECT_EQ(forecast.documents, 5u) << "a missing file is skipped by the run, and here";
  EXPECT_EQ(probed, 5);
  EXPECT_EQ(forecast.willBeProtected, 2u);
  EXPECT_EQ(forecast.protectedNow, 1u);
  EXPECT_EQ(forecast.cannotHold, 1u);
  EXPECT_EQ(forecast.notKnown, 1u);
  EXPECT_EQ(PasswordQuestion(forecast),
            "Every document the run saves will be saved with the password.\n"
            "Of the 5 checked documents, 2 are not protected now and will be.\n"
            "1 document is protected already.\n"
            "1 document cannot hold a password (RTF) and will stay unprotected.\n"
            "For 1 document it cannot be told.\n"
            "\n"
            "Start the run?");
}

TEST_F(ProtectionForecastTest, AWordProcessorThatCannotTellIsNamedAndNoFileIsRead) {
  // Word over COM stands before the built-in engine and declares no probe: what the
  // built-in engine would tell is not what the run will do.
  Register("built-in", 0, true);
  Register("word", 10, false);
  const ProtectionForecast forecast = ForecastProtection(kProgId, MixedDocuments());
  EXPECT_FALSE(forecast.told);
  EXPECT_EQ(forecast.provider, "word");
  EXPECT_EQ(forecast.documents, 5u);
  EXPECT_EQ(probed, 0);
  EXPECT_EQ(forecast.willBeProtected + forecast.protectedNow + forecast.cannotHold + forecast.notKnown, 0u);
  EXPECT_EQ(PasswordQuestion(forecast),
            "Every document the run saves will be saved with the password.\n"
            "word cannot tell before the run which of the 5 checked documents are protected now: "
            "any of them may become protected.\n"
            "\n"
            "Start the run?");
}

TEST_F(ProtectionForecastTest, QuestionTexts) {
  struct Case {
    ProtectionForecast forecast;
    const char* expected;  // between the first line and the last
  };
  const Case cases[] = {
      {{"engine", true, 1, 1, 0, 0, 0}, "Of the 1 checked document, 1 is not protected now and will be.\n"},
      {{"engine", true, 0, 0, 0, 0, 0}, "Of the 0 checked documents, 0 are not protected now and will be.\n"},
      {{"engine", true, 7, 0, 3, 2, 2},
       "Of the 7 checked documents, 0 are not protected now and will be.\n"
       "3 documents are protected already.\n"
       "2 documents cannot hold a password (RTF) and will stay unprotected.\n"
       "For 2 documents it cannot be told.\n"},
      {{"", false, 2, 0, 0, 0, 0},
       "The word processor cannot tell before the run which of the 2 checked documents are "
       "protected now: any of them may become protected.\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PasswordQuestion(c.forecast),
              std::string("Every document the run saves will be saved with the password.\n") +
                  c.expected + "\nStart the run?");
  }
}

TEST_F(ProtectionForecastTest, WithoutAProviderNothingIsTold) {
  const ProtectionForecast forecast = ForecastProtection(kProgId, MixedDocuments());
  EXPECT_FALSE(forecast.told);
  EXPECT_TRUE(forecast.provider.empty());
  EXPECT_EQ(forecast.documents, 5u);
}

}  // namespace
}  // namespace plenwick::engine
