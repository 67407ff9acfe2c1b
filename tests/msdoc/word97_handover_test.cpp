// The move of a Word 97-2003 document from the built-in reader to LibreOffice (a recording
// double here): whichever kind of call the reader refuses first, that call and every object
// handed out before it (ranges, notes, For Each's items, Documents) reach the same objects
// in LibreOffice afterwards; For Each works across the move; and an error names the engine
// that raised it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../engine/engine_fixture.h"
#include "../engine/routing_doubles.h"
#include "automation/provider_registry.h"
#include "automation/word_constants.h"
#include "doc_builder.h"
#include "providers/routing_application.h"
#include "wordml/msdoc/word97_reader.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;
using automation::Variant;
using Lines = std::vector<std::string>;

constexpr const char* kBuiltin = "Test.Handover.Builtin";
constexpr const char* kOffice = "Test.Handover.Office";
constexpr const char* kRouting = "Test.Handover.Routing";
const fs::path kCorpus = PLENWICK_CORPUS;
constexpr const char* kLorem = "fmtcorpus__variations__variations__application__msword__lorem-ipsum.doc";

int Count(const Lines& lines, const std::string& part) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(part) != std::string::npos;
  }));
}

class HandoverTest : public ::testing::Test, public RoutingDoubles {
 protected:
  HandoverTest() : RoutingDoubles(kBuiltin, kOffice, kRouting, "plenwick-doc-handover") {}
  void SetUp() override { wordml::msdoc::RegisterWord97Reader(); }
  // A small document with two footnotes.
  std::string WithNotes() {
    DocContent content;
    content.main = u"Text\x02 with\x02 notes.\r";
    content.footnotes = {u"\x02 First note.\r", u"\x02 Second note.\r"};
    const std::string path = (folder / "notes.doc").string();
    std::ofstream(path, std::ios::binary) << BuildDoc(content);
    return path;
  }
  std::string Copy(const std::string& name) {
    fs::copy_file(kCorpus / "doc" / name, folder / name, fs::copy_options::overwrite_existing);
    return (folder / name).string();
  }

};

// What a caller may hold from the reader before the move.
struct Held {
  Variant app, documents, document, content, noteRange, secondNote;
};

struct RefusedCall {
  const char* name;
  std::function<void(Held&)> call;
  const char* officeLine;  // how LibreOffice received the refused call
};

TEST_F(HandoverTest, EachKindOfRefusedCallMovesTheDocumentWithEverythingHandedOut) {
  using namespace automation::word;
  const RefusedCall cases[] = {
      {"a get on the document",
       [](Held& h) { h.document.Get("StoryRanges"); },
       "Word.ActiveDocument get StoryRanges()"},
      {"a get on a range",
       [](Held& h) { h.content.Get("Font").Put("Size", Variant(11.0)); },
       "Word.ActiveDocument.Content.Font put Size(double:11)"},
      {"a put on the document",
       [](Held& h) { h.document.Put("Password", Variant("other")); },
       "Word.ActiveDocument put Password(str:\"other\")"},
      {"a method of the document",
       [](Held& h) { h.document.Call("SaveAs", {Variant("/elsewhere/b.doc")}); },
       "Word.ActiveDocument call SaveAs(str:\"/elsewhere/b.doc\")"},
      {"a method of a range",
       [](Held& h) { h.content.Call("ComputeStatistics", {Variant(wdStatisticLines)}); },
       "Word.ActiveDocument.Content call ComputeStatistics(int:1)"},
      {"a method of a note's range",
       [](Held& h) { h.noteRange.Call("ComputeStatistics", {Variant(wdStatisticPages)}); },
       "Word.ActiveDocument.Footnotes.Item(1).Range call ComputeStatistics(int:2)"},
      {"For Each over an object the reader does not enumerate",
       [](Held& h) { h.content.Items(); },
       "Word.ActiveDocument.Content enum _NewEnum()"},
      {"a get on the application",
       [](Held& h) { h.app.Get("Selection").Get("Find").Put("Text", Variant("x")); },
       "Word.Selection.Find put Text(str:\"x\")"},
      {"a method of the application",
       [](Held& h) { h.app.Call("ScreenRefresh"); },
       "Word call ScreenRefresh()"},
  };
  InstallOffice();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    office.ClearCalls();
    officeCreated = 0;
    const std::string doc = WithNotes();
    Held h;
    h.app = automation::CreateOleObject(kRouting);
    h.documents = h.app.Get("Documents");
    h.documents.CallNamed("Open", {{"FileName", Variant(doc)}});
    h.document = h.app.Get("ActiveDocument");
    h.content = h.document.Get("Content");
    const Variant notes = h.document.Get("Footnotes");
    h.noteRange = notes.Call("Item", {Variant(1)}).Get("Range");
    const std::vector<Variant> items = notes.Items();  // the reader gives For Each itself
    ASSERT_EQ(items.size(), 2u);
    h.secondNote = items[1];
    // Read by the reader so far.
    const int32_t words = h.content.Call("ComputeStatistics", {Variant(wdStatisticWords)}).toInt32();
    EXPECT_GT(words, 0);
    EXPECT_EQ(officeCreated, 0);

    c.call(h);
    EXPECT_EQ(officeCreated, 1);
    const Lines before = office.Calls(true);
    EXPECT_EQ(Count(before, "Word.Documents call Open(FileName:=str:\"" + doc), 1);
    EXPECT_EQ(Count(before, c.officeLine), 1) << ::testing::PrintToString(before);

    // Everything handed out before the move now reaches LibreOffice's objects.
    h.content.Call("ComputeStatistics", {Variant(wdStatisticWords)});
    h.noteRange.Call("ComputeStatistics", {Variant(wdStatisticWords)});
    h.secondNote.Get("Range").Call("ComputeStatistics", {Variant(wdStatisticWords)});
    h.documents.Get("Count");
    h.document.Call("Close", {Variant(0)});
    const Lines o = office.Calls(true);
    EXPECT_EQ(Count(o, "Word.ActiveDocument.Content call ComputeStatistics(int:0)"), 1);
    EXPECT_EQ(Count(o, "Word.ActiveDocument.Footnotes.Item(1).Range call ComputeStatistics(int:0)"), 1);
    EXPECT_EQ(Count(o, "Word.ActiveDocument.Footnotes.Item(2).Range call ComputeStatistics(int:0)"), 1);
    EXPECT_EQ(Count(o, "Word.Documents get Count()"), 1);
    EXPECT_EQ(Count(o, "Word.ActiveDocument call Close(int:0)"), 1);
    EXPECT_EQ(Count(o, "Word.Documents call Open("), 1);  // opened once, whatever followed
    h.app.Call("Quit");
    automation::UnregisterProvider(kOffice, "office double");
    InstallOffice();
  }
}

TEST_F(HandoverTest, ForEachWorksAcrossTheMoveAndItsItemsStayLibreOfficesObjects) {
  InstallOffice();
  office.Script("Word.ActiveDocument.StoryRanges _NewEnum", Variant(3));
  office.Script("Word.ActiveDocument.StoryRanges(2) NextStoryRange",
                office.Object("Word.ActiveDocument.StoryRanges(2).Next"));
  Variant app = automation::CreateOleObject(kRouting);
  app.Get("Documents").CallNamed("Open", {{"FileName", Variant(Copy(kLorem))}});
  Variant document = app.Get("ActiveDocument");
  int visited = 0;
  for (const Variant& first : document.Get("StoryRanges").Items()) {
    for (Variant range = first; range.isObject(); range = range.Get("NextStoryRange")) {
      range.Get("Find").Put("Text", Variant("x"));
      ++visited;
    }
  }
  EXPECT_EQ(visited, 4);
  const Lines o = office.Calls();
  for (const char* story : {"StoryRanges(1)", "StoryRanges(2)", "StoryRanges(2).Next", "StoryRanges(3)"}) {
    EXPECT_EQ(Count(o, std::string("Word.ActiveDocument.") + story + ".Find put Text("), 1) << story;
  }
  EXPECT_EQ(Count(office.Calls(true), "Word.ActiveDocument.StoryRanges enum _NewEnum()"), 1);
  app.Call("Quit");
}

TEST_F(HandoverTest, EverywhereRunsOverEveryStoryOfAWord97Document) {
  InstallOffice();
  office.Script("Word.ActiveDocument.StoryRanges _NewEnum", Variant(2));
  RunSetup host;
  host.rows = {{Copy(kLorem)}};
  host.AddTask(engine::tkWordCount);
  auto& replace = host.AddTask(engine::tkReplaceText);
  replace.FindText = "zzzz";
  replace.ReplaceText = "THE";
  replace.Everywhere = true;
  SetupRun run(host, kRouting);
  run.Run();
  ASSERT_EQ(run.FailedCount(), 0) << run.Outcomes()[0].error;
  EXPECT_EQ(run.WordCount(), 654);  // counted by the reader before the move
  EXPECT_EQ(officeCreated, 1);
  const Lines o = office.Calls();
  EXPECT_EQ(Count(o, "Word.ActiveDocument.StoryRanges(1).Find call Execute("), 1);
  EXPECT_EQ(Count(o, "Word.ActiveDocument.StoryRanges(2).Find call Execute("), 1);
  EXPECT_EQ(run.Results().documents[0].engine, "LibreOffice");
}

TEST_F(HandoverTest, AnErrorNamesTheEngineThatRaisedIt) {
  InstallOffice();
  DocContent damaged;
  damaged.main = u"Some text\r";
  // The FIB says the tables are in 0Table, which the file does not have.
  damaged.damage = [](std::string& wordDocument, std::string&) { PutLe16(wordDocument, kFibFlagsOffset, 0); };
  const std::string broken = (folder / "broken.doc").string();
  std::ofstream(broken, std::ios::binary) << BuildDoc(damaged);
  office.FailAt("Word.ActiveDocument.Content.Font put Size", "LibreOffice refused the size");

  RunSetup host;
  host.rows = {{broken}, {Copy(kLorem)}};
  host.AddTask(engine::tkWordCount);
  host.AddTask(engine::tkSetFontSize).Size = 11;
  SetupRun run(host, kRouting);
  run.Run();
  const auto& documents = run.Results().documents;
  ASSERT_EQ(documents.size(), 2u);
  EXPECT_EQ(documents[0].outcome.error, "The Word 97-2003 document is damaged: it has no 0Table stream.");
  EXPECT_EQ(documents[0].errorEngine, "built-in engine");
  EXPECT_EQ(documents[1].outcome.error, "LibreOffice refused the size");
  EXPECT_EQ(documents[1].errorEngine, "LibreOffice");
}

}  // namespace
}  // namespace plenwick::testing
