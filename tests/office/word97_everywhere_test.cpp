// Word 97-2003 documents of the corpus through the routing application with the built-in
// reader and the real LibreOffice: each is counted by the reader, then a replacement in
// every story moves it to LibreOffice, which walks StoryRanges and writes it. Skips when
// LibreOffice is not installed.

#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "office/document_kind.h"
#include "office_fixture.h"
#include "providers/routing_application.h"
#include "wordml/msdoc/word97_reader.h"

namespace plenwick::testing {
namespace {

const fs::path kCorpus = PLENWICK_CORPUS;
constexpr const char* kBuiltin = "Test.Everywhere.Builtin";
constexpr const char* kRouting = "Test.Everywhere.Routing";
constexpr const char* kCrashMessage =
    "LibreOffice stopped unexpectedly; it will be restarted for the next document";
constexpr const char* kWord6Message =
    "LibreOffice cannot write Word 6.0/95 documents; the document was left unchanged";

class Word97EverywhereTest : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    if (IsSkipped()) return;
    wordml::msdoc::RegisterWord97Reader();
    // Every document here is a .doc: the built-in engine is never asked.
    automation::RegisterProvider(kBuiltin, "built-in double", 0, [this] { return builtin.Application(); });
    automation::RegisterProvider(kRouting, "routing", 0, [] {
      providers::RoutingOptions routing;
      routing.builtinProgId = kBuiltin;
      routing.officeProgId = kProgId;
      return providers::CreateRoutingApplication(routing);
    });
  }
  void TearDown() override {
    automation::UnregisterProvider(kBuiltin, "built-in double");
    automation::UnregisterProvider(kRouting, "routing");
    OfficeTest::TearDown();
  }
  RecordingWord builtin;
};

TEST_F(Word97EverywhereTest, EveryStoryOfEveryCorpusDocumentIsReplacedInLibreOffice) {
  RunSetup setup;
  std::map<std::string, std::string> before;
  for (const auto& entry : fs::directory_iterator(kCorpus / "doc")) {
    if (entry.path().extension() != ".doc") continue;
    const std::string copy = Copy(entry.path(), entry.path().filename().string());
    before[copy] = ReadBytes(copy);
    setup.rows.push_back({copy});
  }
  ASSERT_GT(setup.rows.size(), 150u);
  setup.AddTask(engine::tkWordCount).IncludeNotes = true;
  auto& replace = setup.AddTask(engine::tkReplaceText);
  replace.FindText = "the";
  replace.ReplaceText = "THE";
  replace.MatchCase = true;
  replace.Everywhere = true;
  SetupRun run(setup, kRouting);
  run.Run();

  const auto& documents = run.Results().documents;
  ASSERT_EQ(documents.size(), setup.rows.size());
  int saved = 0, word6 = 0, refused = 0, crashed = 0;
  for (const auto& document : documents) {
    const std::string& path = document.path;
    if (!document.outcome.failed) {
      ++saved;
      continue;
    }
    const std::string& error = document.outcome.error;
    if (error == kWord6Message) {
      ++word6;
    } else if (error.rfind("LibreOffice would drop ", 0) == 0) {
      ++refused;  // its export would lose content: left as it was
    } else if (error == kCrashMessage) {
      // The office falls over now and then on a loaded machine, also after the save (at
      // Close): the file is then the saved one, whole, as the save replaces it by a rename.
      ++crashed;
      continue;
    } else {
      ADD_FAILURE() << path << ": " << error << " (" << document.errorEngine << ")";
    }
    EXPECT_TRUE(ReadBytes(path) == before[path]) << path << " changed";
  }
  EXPECT_GT(saved, 150);
  EXPECT_LT(refused, 20);
  EXPECT_LT(crashed, 3);
  EXPECT_LE(word6, 15);  // the Word 6.0/95 files that hold a match
  for (const std::string& call : builtin.Calls(true)) {
    EXPECT_EQ(call.find("Documents"), std::string::npos) << call;  // application settings only
  }
  std::cout << saved << " saved, " << word6 << " Word 6.0/95, " << refused << " refused, "
            << crashed << " crashed\n";
}

}  // namespace
}  // namespace plenwick::testing
