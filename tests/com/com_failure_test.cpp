// Failures Word reports, as the engine and the user see them, and what the provider
// leaves behind: descriptions, codes, unknown names, released references, by-reference
// values written back.

#include "automation/automation_error.h"
#include "automation/provider_registry.h"
#include "com/com_error.h"
#include "com_fixture.h"

namespace plenwick::testing {
namespace {

using automation::AutomationError;
using automation::CallArgs;
using automation::CallKind;
using automation::Variant;

class ComFailure : public ComTest {
 protected:
  // Runs `call` and returns the error it raised.
  template <typename Call>
  AutomationError ErrorOf(Call call) {
    try {
      call();
    } catch (const AutomationError& e) {
      return e;
    }
    ADD_FAILURE() << "no AutomationError was raised";
    return AutomationError("", "");
  }
};

TEST_P(ComFailure, WordsDescriptionFailsTheDocumentAndTheRunGoesOn) {
  const std::string a = Document("a.docx");
  const std::string b = Document("b.docx");
  host.rows = {{a}, {b}};
  host.AddTask(engine::tkReplaceText);
  FailAt("Word.Selection.Find call Execute", "The find text is too long.");
  engine.Run();
  ASSERT_EQ(engine.Outcomes().size(), 2u);
  EXPECT_TRUE(engine.Outcomes()[0].failed);
  EXPECT_EQ(engine.Outcomes()[0].error, "The find text is too long.");
  EXPECT_FALSE(engine.Outcomes()[1].failed);

  const Lines calls = Log();
  const std::string closeUnsaved = "Word.ActiveDocument call Close(i4:0, "
                                   "&variant(error:0x80020004), &variant(error:0x80020004))";
  const auto failed = std::find(calls.begin(), calls.end(),
                                "Word.Selection.Find call Execute(Replace:=i4:2)");
  ASSERT_NE(failed, calls.end());
  EXPECT_EQ(*(failed + 1), closeUnsaved);  // no SaveAs for the failed document
  EXPECT_EQ(std::count(calls.begin(), calls.end(), closeUnsaved), 2);
}

TEST_P(ComFailure, ErrorsCarryDescriptionCodeAndMember) {
  Variant word = automation::CreateOleObject(progId_);
  FailAt("Word call Quit", "Word is busy.", 1, static_cast<int32_t>(0x800AC472));
  const AutomationError described = ErrorOf([&] { word.Call("Quit"); });
  EXPECT_STREQ(described.what(), "Word is busy.");
  EXPECT_EQ(described.code(), 0x800AC472u);
  EXPECT_EQ(described.member(), "Quit");

  // Without an exception record the system's message for the code is shown.
  FailAt("Word get Documents", "", 1, static_cast<int32_t>(E_ACCESSDENIED));
  const AutomationError plain = ErrorOf([&] { word.Get("Documents"); });
  EXPECT_EQ(plain.code(), static_cast<uint32_t>(E_ACCESSDENIED));
  EXPECT_EQ(plain.description(), com::SystemMessage(E_ACCESSDENIED));
  EXPECT_FALSE(plain.description().empty());
}

TEST_P(ComFailure, UnknownNamesAreNamedAndNothingIsCalled) {
  Variant word = automation::CreateOleObject(progId_);
  const AutomationError member = ErrorOf([&] { word.Get("BogusProperty"); });
  EXPECT_EQ(member.code(), static_cast<uint32_t>(DISP_E_UNKNOWNNAME));
  EXPECT_STREQ(member.what(), "Unknown name \"BogusProperty\"");

  Variant documents = word.Get("Documents");
  const AutomationError argument = ErrorOf([&] {
    documents.CallNamed("Open", {{"FileName", Variant("x")}, {"BogusOption", Variant(1)}});
  });
  EXPECT_STREQ(argument.what(), "Unknown name \"BogusOption\"");
  EXPECT_EQ(Log(2), (Lines{"Word names(BogusProperty)", "Word names(Documents)",
                           "Word get Documents()",
                           "Word.Documents names(Open, FileName, BogusOption)"}));
}

TEST_P(ComFailure, EveryReferenceIsReleasedAfterARun) {
  host.rows = {{Document("a.docx")}, {Document("b.docx")}};
  for (int kind = 0; kind < engine::kTaskKindCount; ++kind) {
    host.AddTask(static_cast<engine::TaskKind>(kind)).IncludeNotes = true;
  }
  Script("Word.ActiveDocument.Footnotes Count", int32_t{2});
  Script("Word.ActiveDocument.Endnotes Count", int32_t{0});
  FailAt("Word.ActiveDocument.Footnotes.Item(2).Range call", "Damaged note.");
  const int32_t before = LiveObjects();  // the control object
  engine.Run();
  EXPECT_EQ(engine.Outcomes()[0].error, "Damaged note.");
  EXPECT_FALSE(engine.Outcomes()[1].failed) << engine.Outcomes()[1].error;
  EXPECT_EQ(LiveObjects(), before);
}

TEST_P(ComFailure, ByReferenceValuesComeBackChanged) {
  CallArgs args;
  args.positional = {Variant("abc").asRef(), Variant(2.5f).asRef(), Variant(1.5).asRef(),
                     Variant(int32_t{7})};
  args.named = {{"Text", Variant("named").asRef()}};
  control_.objectValue()->Invoke("FakeTouch", CallKind::Method, args);
  EXPECT_EQ(args.positional[0].describe(), "str:\"abc!\"&");
  EXPECT_EQ(args.positional[1].describe(), "single:3.5&");
  EXPECT_EQ(args.positional[2].describe(), "double:2.5&");
  EXPECT_EQ(args.positional[3].describe(), "int:7");
  EXPECT_EQ(args.named[0].value.describe(), "str:\"named!\"&");
}

PLENWICK_ON_BOTH_SERVERS(ComFailure);

}  // namespace
}  // namespace plenwick::testing
