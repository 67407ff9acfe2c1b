// The routing application: each document goes to the engine that can write it, the calls
// that follow go to the engine that opened it, both engines are quit, and a missing
// LibreOffice gives a clear error for its documents only. Two recording doubles stand in
// for the built-in engine and LibreOffice.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../engine/engine_fixture.h"
#include "automation/provider_registry.h"
#include "providers/routing_application.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr const char* kBuiltin = "Test.Routing.Builtin";
constexpr const char* kOffice = "Test.Routing.Office";
constexpr const char* kRouting = "Test.Routing";

class RoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    automation::RegisterProvider(kBuiltin, "built-in double", 0, [this] {
      ++builtinCreated;
      return builtin.Application();
    });
    automation::RegisterProvider(kRouting, "routing", 0, [] {
      return providers::CreateRoutingApplication({kBuiltin, kOffice});
    });
    folder = fs::temp_directory_path() / ("plenwick-routing-" + std::to_string(getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override {
    automation::UnregisterProvider(kBuiltin, "built-in double");
    automation::UnregisterProvider(kOffice, "office double");
    automation::UnregisterProvider(kRouting, "routing");
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  void InstallOffice() {
    automation::RegisterProvider(kOffice, "office double", 0, [this] {
      ++officeCreated;
      return office.Application();
    });
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return (folder / name).string();
  }
  std::string CopyOf(const fs::path& source, const std::string& name) {
    fs::copy_file(source, folder / name, fs::copy_options::overwrite_existing);
    return (folder / name).string();
  }
  static int Count(const Lines& lines, const std::string& part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }

  RecordingWord builtin, office;
  int builtinCreated = 0, officeCreated = 0;
  fs::path folder;
  RunSetup host;
  SetupRun engine{host, kRouting};
};

TEST_F(RoutingTest, EachDocumentAndItsCallsGoToTheEngineThatOpenedIt) {
  InstallOffice();
  const std::string docx = Write("a.docx", "PK\x03\x04 not an OpenDocument package");
  const std::string doc = CopyOf(fs::path(PLENWICK_OFFICE_TEST_DATA) / "sample.doc", "b.doc");
  const std::string rtfNamedDoc = Write("c.doc", "{\\rtf1 text}");
  const std::string odt = CopyOf(fs::path(PLENWICK_OFFICE_TEST_DATA) / "sample.odt", "d.odt");
  const std::string text = Write("e.doc", "plain text named .doc");
  host.rows = {{docx}, {doc}, {rtfNamedDoc}, {odt}, {text}};
  host.AddTask(engine::tkWordCount);
  engine.Run();
  EXPECT_EQ(engine.FailedCount(), 0);

  const Lines b = builtin.Calls(true), o = office.Calls(true);
  for (const auto& path : {docx, text}) {
    EXPECT_EQ(Count(b, "Open(FileName:=str:\"" + path), 1) << path;
    EXPECT_EQ(Count(o, path), 0) << path;
  }
  for (const auto& path : {doc, rtfNamedDoc, odt}) {
    EXPECT_EQ(Count(o, "Open(FileName:=str:\"" + path), 1) << path;
    EXPECT_EQ(Count(b, path), 0) << path;
  }
  // Every document's own calls went with it: two statistics, a save and a close each.
  EXPECT_EQ(Count(b, "Word.ActiveDocument call ComputeStatistics(int:0)"), 2 * 2);
  EXPECT_EQ(Count(o, "Word.ActiveDocument call ComputeStatistics(int:0)"), 3 * 2);
  EXPECT_EQ(Count(b, "call SaveAs("), 2);
  EXPECT_EQ(Count(o, "call SaveAs("), 3);
  EXPECT_EQ(Count(o, "Word.ActiveDocument call Close("), 3);
  // One application each, both hidden and both quit at the end.
  EXPECT_EQ(builtinCreated, 1);
  EXPECT_EQ(officeCreated, 1);
  EXPECT_EQ(b.front(), "Word put Visible(bool:0)");
  EXPECT_EQ(Count(o, "Word put Visible(bool:0)"), 1);
  // LibreOffice, created at its first document, gets the run's settings before it.
  const auto firstOpen = std::find_if(o.begin(), o.end(), [](const std::string& line) {
    return line.find(" call Open(") != std::string::npos;
  });
  for (const char* setting : {"Word put AutomationSecurity(int:3)", "Word put DisplayAlerts(int:0)"}) {
    EXPECT_NE(std::find(o.begin(), firstOpen, setting), firstOpen) << setting;
    EXPECT_EQ(Count(b, setting), 1) << setting;
  }
  EXPECT_EQ(o[o.size() - 2], "Word put AutomationSecurity(int:1)");
  EXPECT_EQ(b.back(), "Word call Quit(int:0, error:0x80020004&, error:0x80020004&)");
  EXPECT_EQ(o.back(), "Word call Quit(int:0, error:0x80020004&, error:0x80020004&)");
}

TEST_F(RoutingTest, LibreOfficeIsCreatedOnlyForItsFirstDocument) {
  InstallOffice();
  host.rows = {{Write("a.docx", "PK\x03\x04")}, {Write("b.txt", "text")}};
  engine.Run();
  EXPECT_EQ(officeCreated, 0);
  EXPECT_TRUE(office.Calls(true).empty());
  EXPECT_EQ(Count(builtin.Calls(), "call Quit("), 1);
}

TEST_F(RoutingTest, WithoutLibreOfficeItsDocumentsFailClearlyAndTheRunGoesOn) {
  const std::string doc = CopyOf(fs::path(PLENWICK_OFFICE_TEST_DATA) / "sample.doc", "a.doc");
  const std::string rtf = Write("b.rtf", "{\\rtf1 text}");
  const std::string odt = CopyOf(fs::path(PLENWICK_OFFICE_TEST_DATA) / "sample.odt", "c.odt");
  const std::string docx = Write("d.docx", "PK\x03\x04");
  host.rows = {{doc}, {rtf}, {odt}, {docx}};
  engine.Run();
  ASSERT_EQ(engine.Outcomes().size(), 4u);
  EXPECT_EQ(engine.Outcomes()[0].error, "Word 97-2003 documents need LibreOffice, which is not installed");
  EXPECT_EQ(engine.Outcomes()[1].error, "RTF documents need LibreOffice, which is not installed");
  EXPECT_EQ(engine.Outcomes()[2].error,
            "OpenDocument text documents need LibreOffice, which is not installed");
  EXPECT_FALSE(engine.Outcomes()[3].failed);
  EXPECT_EQ(Count(builtin.Calls(), "Open(FileName:=str:\"" + docx), 1);
  EXPECT_EQ(Count(builtin.Calls(), "Open("), 1);
}

TEST_F(RoutingTest, QuitReachesBothEnginesWhenTheFirstFails) {
  InstallOffice();
  office.FailAt("Word call Quit", "office already gone");
  host.rows = {{CopyOf(fs::path(PLENWICK_OFFICE_TEST_DATA) / "sample.doc", "a.doc")}};
  EXPECT_THROW(engine.Run(), automation::AutomationError);
  EXPECT_EQ(Count(builtin.Calls(), "call Quit("), 1);
}

TEST_F(RoutingTest, RegisteredAsWordApplicationItWrapsTheBuiltInEngine) {
  automation::RegisterProvider("Word.Application", "built-in engine", 0,
                               [this] { return builtin.Application(); });
  providers::RegisterRoutingProvider();
  std::string provider;
  const automation::Variant app = automation::CreateOleObject("Word.Application", &provider);
  EXPECT_EQ(provider, providers::kRoutingProviderName);
  app.Get("Documents").CallNamed("Open", {{"FileName", automation::Variant(Write("a.docx", "PK\x03\x04"))}});
  EXPECT_EQ(Count(builtin.Calls(), "Word.Documents call Open("), 1);
  automation::UnregisterProvider("Word.Application", providers::kRoutingProviderName);
  automation::UnregisterProvider("Word.Application", "built-in engine");
}

}  // namespace
}  // namespace plenwick::testing
