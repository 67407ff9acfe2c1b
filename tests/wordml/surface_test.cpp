// The Word surface of the built-in engine, reached late-bound through CreateOleObject.

#include <gtest/gtest.h>

#include "automation/automation_error.h"
#include "automation/provider_registry.h"
#include "docx_builder.h"
#include "wordml/builtin_engine.h"

namespace plenwick::testing {
namespace {

using automation::AutomationError;
using automation::EmptyParam;
using automation::Variant;

std::string R(const std::string& text, const std::string& rPr = "") {
  return "<w:r>" + (rPr.empty() ? "" : "<w:rPr>" + rPr + "</w:rPr>") +
         "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

constexpr const char* kNoteRef = "<w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/></w:rPr><w:footnoteRef/></w:r>";

class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wordml::RegisterBuiltInEngine();
    std::string provider;
    word = automation::CreateOleObject("Word.Application", &provider);
    EXPECT_EQ(provider, "built-in engine");
    path = (folder / "doc.docx").string();
    WritePackage(path, {{"word/document.xml",
                         DocumentXml("<w:p>" + R("The quick brown fox") +
                                     "<w:r><w:footnoteReference w:id=\"1\"/></w:r>" + R(" jumps.", "<w:sz w:val=\"30\"/>") +
                                     "</w:p><w:p>" + R("Over the lazy dog") +
                                     "<w:r><w:footnoteReference w:id=\"2\"/></w:r></w:p>")},
                        {"word/styles.xml", StylesXml("<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"22\"/></w:rPr></w:rPrDefault></w:docDefaults>")},
                        {"word/footnotes.xml",
                         NotesXml("footnote", std::string("<w:footnote w:id=\"1\"><w:p>") + kNoteRef +
                                                  R(" A note of six words here.") + "</w:p></w:footnote>"
                                                  "<w:footnote w:id=\"2\"><w:p>" + kNoteRef + R(" Two words") +
                                                  "</w:p></w:footnote>")}});
  }

  Variant Open(const std::string& password = "") {
    return word.Get("Documents").CallNamed("Open", {{"FileName", Variant(path).asRef()},
                                                    {"PasswordDocument", Variant(password).asRef()}});
  }
  Variant Doc() { return word.Get("ActiveDocument"); }
  int32_t Stat(int32_t which) { return Doc().Call("ComputeStatistics", {Variant(which)}).toInt32(); }
  std::string SavedDocument() { return ReadEntry(path, "word/document.xml"); }
  void SaveAndClose() {
    Doc().Call("SaveAs", {Variant(path).asRef()});
    Doc().Call("Close", {Variant(0), EmptyParam(), EmptyParam()});
  }

  TempFolder folder;
  std::string path;
  Variant word;
};

TEST_F(SurfaceTest, UnattendedRunSettingsAndOpenOptionsAreAccepted) {
  // No macros and no alerts whatever is put; the values read back as put.
  EXPECT_EQ(word.Get("AutomationSecurity").toInt32(), 3);
  EXPECT_EQ(word.Get("DisplayAlerts").toInt32(), 0);
  word.Put("AutomationSecurity", Variant(int32_t{3}));
  word.Put("DisplayAlerts", Variant(int32_t{0}));
  EXPECT_EQ(word.Get("AutomationSecurity").toInt32(), 3);
  word.Get("Documents").CallNamed("Open", {{"FileName", Variant(path).asRef()},
                                           {"PasswordDocument", Variant("").asRef()},
                                           {"ConfirmConversions", Variant::Boolean(false)},
                                           {"AddToRecentFiles", Variant::Boolean(false)},
                                           {"WritePasswordDocument", Variant("").asRef()},
                                           {"NoEncodingDialog", Variant::Boolean(true)}});
  EXPECT_EQ(Stat(0), 9);
}

TEST_F(SurfaceTest, StatisticsOfTheDocumentAndOfItsNotes) {
  Open();
  EXPECT_EQ(Stat(0), 9);
  EXPECT_EQ(Stat(3), 36);
  EXPECT_EQ(Stat(5), 43);
  EXPECT_EQ(Doc().Call("ComputeStatistics", {Variant(0), Variant::Boolean(true)}).toInt32(), 9 + 6 + 2);
  // Separator notes are not notes.
  EXPECT_EQ(Doc().Get("Footnotes").Get("Count").toInt32(), 2);
  EXPECT_EQ(Doc().Get("Endnotes").Get("Count").toInt32(), 0);
  auto note = [&](int i) {
    return Doc().Get("Footnotes").Call("Item", {Variant(i)}).Get("Range").Call("ComputeStatistics", {Variant(0)}).toInt32();
  };
  EXPECT_EQ(note(1), 6);
  EXPECT_EQ(note(2), 2);
  EXPECT_THROW(note(3), AutomationError);
  // For Each gives the same notes in Item order.
  std::vector<int32_t> eachNote;
  for (const Variant& n : Doc().Get("Footnotes").Items()) {
    eachNote.push_back(n.Get("Range").Call("ComputeStatistics", {Variant(0)}).toInt32());
  }
  EXPECT_EQ(eachNote, (std::vector<int32_t>{6, 2}));
  EXPECT_TRUE(Doc().Get("Endnotes").Items().empty());
  EXPECT_THROW(Stat(2), AutomationError);  // pages need layout
}

TEST_F(SurfaceTest, ContentFontSizeCoversEveryCharacterInHalfPointSteps) {
  Open();
  // 11 pt from the defaults beside one 15 pt run: mixed.
  EXPECT_EQ(Doc().Get("Content").Get("Font").Get("Size").toDouble(), 9999999.0);
  // The put answers how many runs changed size: all five (two note references).
  EXPECT_EQ(Doc().Get("Content").Get("Font").PutAnswered("Size", Variant(10.3f).asRef()).toInt32(), 5);
  EXPECT_FLOAT_EQ(Doc().Get("Content").Get("Font").Get("Size").toDouble(), 10.5);
  // Everything is 10.5 pt now: the same size again changes nothing.
  EXPECT_EQ(Doc().Get("Content").Get("Font").PutAnswered("Size", Variant(10.5f).asRef()).toInt32(), 0);
  for (float bad : {0.0f, 0.4f, 1638.5f, 5000.0f}) {
    try {
      Doc().Get("Content").Get("Font").Put("Size", Variant(bad).asRef());
      ADD_FAILURE() << bad;
    } catch (const AutomationError& e) {
      EXPECT_STREQ(e.what(), "The number must be between 1 and 1638.");
    }
  }
  SaveAndClose();
  const std::string xml = SavedDocument();
  EXPECT_EQ(xml.find("w:val=\"30\""), std::string::npos);
  // Five runs (the note references are characters too) and two paragraph marks.
  size_t count = 0;
  for (size_t at = xml.find("w:val=\"21\""); at != std::string::npos; at = xml.find("w:val=\"21\"", at + 1)) ++count;
  EXPECT_EQ(count, 2u * (5 + 2));
}

TEST_F(SurfaceTest, FindSettingsLastAndReplaceAllWorks) {
  Open();
  Variant find = word.Get("Selection").Get("Find");
  find.Call("ClearFormatting");
  find.Put("Text", Variant("the"));
  find.Get("Replacement").Put("Text", Variant("a"));
  find.Put("Format", Variant::Boolean(false));
  EXPECT_EQ(word.Get("Selection").Get("Find").Get("Text").toString(), "the");
  // The answer is the number of places replaced, true exactly when Word's would be.
  const Variant first = find.CallNamed("Execute", {{"Replace", Variant(2)}});
  EXPECT_EQ(first.type(), automation::VarType::Int32);
  EXPECT_EQ(first.int32Value(), 2);
  EXPECT_TRUE(first.toBool());
  EXPECT_FALSE(find.CallNamed("Execute", {{"Replace", Variant(2)}}).toBool());
  SaveAndClose();
  EXPECT_NE(SavedDocument().find(">A quick brown fox<"), std::string::npos);
  EXPECT_NE(SavedDocument().find(">Over a lazy dog<"), std::string::npos);
}

TEST_F(SurfaceTest, HasPasswordTellsWhetherOpeningNeedsOne) {
  Open();
  EXPECT_FALSE(Doc().Get("HasPassword").toBool());
  Doc().Put("Password", Variant("pw"));
  EXPECT_TRUE(Doc().Get("HasPassword").toBool());
  SaveAndClose();
  // Opened with its password, the document keeps it, also through a plain Save.
  Open("pw");
  EXPECT_TRUE(Doc().Get("HasPassword").toBool());
  Doc().Call("Save");
  Doc().Call("Close", {Variant(0), EmptyParam(), EmptyParam()});
  EXPECT_THROW(Open(), AutomationError);
  Open("pw");
  Doc().Put("Password", Variant(""));
  EXPECT_FALSE(Doc().Get("HasPassword").toBool());
}

TEST_F(SurfaceTest, OptionsTheEngineDoesNotHaveAreRefusedClearly) {
  Open();
  Variant find = word.Get("Selection").Get("Find");
  find.Put("Text", Variant("fox"));
  for (const char* option : {"MatchSoundsLike", "MatchAllWordForms", "MatchFuzzy"}) {
    find.Put(option, Variant::Boolean(true));
    try {
      find.CallNamed("Execute", {{"Replace", Variant(2)}});
      ADD_FAILURE() << option;
    } catch (const AutomationError& e) {
      EXPECT_NE(std::string(e.what()).find("not supported"), std::string::npos) << e.what();
    }
    find.Put(option, Variant::Boolean(false));
  }
  EXPECT_THROW(word.Get("Selection").Get("Nonsense"), AutomationError);
  EXPECT_THROW(find.Put("Execute", Variant(1)), AutomationError);
}

// MatchWildcards: Execute searches Word's wildcard language, and a pattern Word refuses
// fails the call with Word's message.
TEST_F(SurfaceTest, WildcardsThroughExecute) {
  Open();
  Variant find = word.Get("Selection").Get("Find");
  find.Put("MatchWildcards", Variant::Boolean(true));
  find.Put("Text", Variant("[a-z]@x"));
  try {
    find.CallNamed("Execute", {{"Replace", Variant(0)}});
  } catch (const AutomationError& e) {
    ADD_FAILURE() << e.what();
  }
  find.Put("Text", Variant("[z-a]"));
  try {
    find.CallNamed("Execute", {{"Replace", Variant(0)}});
    ADD_FAILURE() << "a range Word refuses was accepted";
  } catch (const AutomationError& e) {
    EXPECT_NE(std::string(e.what()).find("contains a Range that is not valid"), std::string::npos)
        << e.what();
  }
}

TEST_F(SurfaceTest, APasswordPutBeforeSavingEncryptsTheDocument) {
  Open();
  Doc().Put("Password", Variant("secret"));
  Doc().Get("Content").Get("Font").Put("Size", Variant(12.0f).asRef());
  SaveAndClose();
  EXPECT_NE(ReadFile(path).rfind("PK", 0), 0u) << "the package must not be stored in the clear";

  struct Case {
    const char* password;
    const char* message;  // empty: opens
  };
  for (const Case& c : {Case{"", "password"}, Case{"Secret", "The password is incorrect."},
                        Case{"secret", ""}}) {
    SCOPED_TRACE(c.password);
    if (*c.message) {
      try {
        Open(c.password);
        ADD_FAILURE();
      } catch (const AutomationError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      }
    } else {
      Open(c.password);
      EXPECT_EQ(Doc().Get("Content").Get("Font").Get("Size").toDouble(), 12.0);
      // An empty password means none: the document is saved in the clear again.
      Doc().Put("Password", Variant(""));
      SaveAndClose();
      EXPECT_EQ(ReadFile(path).rfind("PK", 0), 0u);
    }
  }
}

TEST_F(SurfaceTest, DocumentsThatAreNotPackagesAreNamedInTheError) {
  struct Case {
    std::string bytes, message;
  };
  for (const Case& c : std::vector<Case>{
           {"{\\rtf1 hi}", "Rich Text Format documents need LibreOffice, which is not installed"},
           {std::string("\xFFWPC", 4) + "xxxx", "it is a WordPerfect document"},
           {"plain words", "it is a plain text file"},
           {std::string("PK\x03\x04", 4) + "broken", "damaged"}}) {
    WriteFile(path, c.bytes);
    try {
      Open();
      ADD_FAILURE() << c.message;
    } catch (const AutomationError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(path), c.bytes);
  }
  EXPECT_THROW(Doc(), AutomationError);  // nothing was opened
}

TEST_F(SurfaceTest, CloseWithoutSavingLeavesTheFileAndReleasesTheDocument) {
  const std::string before = ReadFile(path);
  Open();
  Variant doc = Doc();
  doc.Get("Content").Get("Font").Put("Size", Variant(20.0f).asRef());
  doc.Call("Close", {Variant(0), EmptyParam(), EmptyParam()});
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_THROW(doc.Get("Content"), AutomationError);
  EXPECT_THROW(Doc(), AutomationError);
  word.Call("Quit", {Variant(0), EmptyParam(), EmptyParam()});
}

TEST_F(SurfaceTest, AnUnchangedDocumentIsSavedByteForByte) {
  const std::string before = ReadFile(path);
  Open();
  EXPECT_EQ(Stat(0), 9);
  SaveAndClose();
  EXPECT_EQ(ReadFile(path), before);
}

}  // namespace
}  // namespace plenwick::testing
