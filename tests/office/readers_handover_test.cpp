// .rtf and .odt documents of the corpus through the routing application with the built-in
// RTF and OpenDocument text readers and the real LibreOffice: each is counted by its
// reader, then a replacement moves it to LibreOffice, which changes and writes it. Skips
// when LibreOffice is not installed.

#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "office/document_kind.h"
#include "office_fixture.h"
#include "providers/routing_application.h"
#include "wordml/odt/odt_reader.h"
#include "wordml/rtf/rtf_reader.h"

namespace plenwick::testing {
namespace {

const fs::path kCorpus = PLENWICK_CORPUS;
constexpr const char* kBuiltin = "Test.ReadersHandover.Builtin";
constexpr const char* kRouting = "Test.ReadersHandover.Routing";

class ReadersHandoverTest : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    if (IsSkipped()) return;
    wordml::rtf::RegisterRtfReader();
    wordml::odt::RegisterOdtReader();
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

TEST_F(ReadersHandoverTest, EveryCorpusDocumentIsCountedThenChangedInLibreOffice) {
  RunSetup setup;
  std::map<std::string, std::string> before;
  for (const char* folder : {"rtf", "odt"}) {
    if (!fs::is_directory(kCorpus / folder)) GTEST_SKIP() << "corpus not found: " << kCorpus / folder;
    for (const auto& entry : fs::directory_iterator(kCorpus / folder)) {
      const office::DocumentKind kind = office::SniffDocumentKind(entry.path().string());
      // The reader's files only: not the encrypted one, nor the .odt that is no zip.
      if (kind == office::DocumentKind::Other || office::IsPasswordProtected(entry.path().string(), kind)) {
        continue;
      }
      const std::string copy = Copy(entry.path(), entry.path().filename().string());
      before[copy] = ReadBytes(copy);
      setup.rows.push_back({copy});
    }
  }
  setup.AddTask(engine::tkWordCount).IncludeNotes = true;
  auto& replace = setup.AddTask(engine::tkReplaceText);
  replace.FindText = "the";
  replace.ReplaceText = "THE";
  replace.MatchCase = true;
  SetupRun run(setup, kRouting);
  run.Run();

  int saved = 0, refused = 0;
  for (const auto& document : run.Results().documents) {
    if (!document.outcome.failed) {
      ++saved;
      EXPECT_EQ(document.engine, "LibreOffice") << document.path;
      EXPECT_TRUE(document.words.has_value()) << document.path;
      continue;
    }
    // Files LibreOffice cannot open, falls over on, or would lose content of when it
    // writes them (though the readers count them) fail in LibreOffice, unchanged.
    ++refused;
    const std::string& error = document.outcome.error;
    std::cout << fs::path(document.path).filename().string() << ": " << error << "\n";
    EXPECT_TRUE(error.rfind("LibreOffice cannot open the document", 0) == 0 ||
                error.rfind("LibreOffice would drop ", 0) == 0 ||
                error == "LibreOffice stopped unexpectedly; it will be restarted for the next document")
        << document.path << ": " << error;
    EXPECT_EQ(document.errorEngine, "LibreOffice") << document.path << ": " << document.outcome.error;
    EXPECT_EQ(ReadBytes(document.path), before[document.path]) << document.path;
  }
  for (const std::string& call : builtin.Calls(true)) {
    EXPECT_EQ(call.find("Documents"), std::string::npos) << call;  // application settings only
  }
  std::cout << saved << " saved, " << refused << " failed in LibreOffice\n";
}

}  // namespace
}  // namespace plenwick::testing
