// The provider toolkit: a member table finds names in any case, answers a get of a method
// and a call of a property alike, checks the arguments' count, and turns what a handler
// raises into AutomationError with the code every provider gives.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "automation/automation_error.h"
#include "automation/member_dispatch.h"

namespace plenwick::automation {
namespace {

// A document-like object with one member of each shape.
class Sample : public MemberDispatch<Sample> {
 public:
  int32_t size = 10;
  std::string lastSaved;

 protected:
  const Table& Members() const override {
    static const Table table =
        Table("Sample")
            .Property(
                "Size", [](Sample& self) { return Variant(self.size); },
                [](Sample& self, const Variant& value) { self.size = value.toInt32(); })
            // A put that answers, as a provider may beyond Word (PutAnswered).
            .PutOnly("Grow",
                     [](Sample& self, const Variant& value) {
                       self.size += value.toInt32();
                       return Variant(self.size);
                     })
            .Property("Name", [](Sample&) { return Variant("sample"); })
            .Method("SaveAs", 2,
                    [](Sample& self, const MemberArgs& args) {
                      self.lastSaved = args.Required(0, "FileName").toString();
                      const Variant* format = args.Find(1, "FileFormat");
                      return Variant(format ? format->toInt32() : -1);
                    })
            .Method("Fail", 1, [](Sample&, const MemberArgs& args) -> Variant {
              const std::string how = args.Required(0, "How").toString();
              if (how == "automation")
                throw AutomationError("Fail", "as the provider says", 0x800A1234u);
              throw std::runtime_error("the document layer's message");
            });
    return table;
  }
};

uint32_t CodeOf(const std::function<void()>& call, std::string* message = nullptr) {
  try {
    call();
  } catch (const AutomationError& e) {
    if (message) *message = e.what();
    return e.code();
  }
  ADD_FAILURE() << "no error";
  return 0;
}

class MemberTableTest : public ::testing::Test {
 protected:
  std::shared_ptr<Sample> sample = std::make_shared<Sample>();
  Variant object{sample};
};

TEST_F(MemberTableTest, NamesAreFoundInAnyCase) {
  for (const char* name : {"Size", "size", "SIZE", "sIzE"}) {
    EXPECT_EQ(object.Get(name).toInt32(), 10) << name;
  }
  object.Put("size", Variant(12));
  EXPECT_EQ(sample->size, 12);
  EXPECT_EQ(
      object.CallNamed("saveas", {{"filename", Variant("a.docx")}, {"FILEFORMAT", Variant(16)}})
          .toInt32(),
      16);
  EXPECT_EQ(sample->lastSaved, "a.docx");
}

TEST_F(MemberTableTest, AGetOfAMethodAndACallOfAPropertyAreAnswered) {
  EXPECT_EQ(object.Call("Name").toString(), "sample");
  CallArgs args;
  args.positional = {Variant("b.docx")};
  EXPECT_EQ(sample->Invoke("SaveAs", CallKind::Get, args).toInt32(), -1);
  EXPECT_EQ(sample->lastSaved, "b.docx");
}

TEST_F(MemberTableTest, APutAnswersWhatItsHandlerTells) {
  EXPECT_TRUE(object.PutAnswered("Size", Variant(3)).isEmpty());
  EXPECT_EQ(object.PutAnswered("Grow", Variant(4)).toInt32(), 7);
}

TEST_F(MemberTableTest, ArgumentsByPositionOrByNameAndOmittedOnesAbsent) {
  EXPECT_EQ(object.Call("SaveAs", {Variant("c.docx"), Variant(12)}).toInt32(), 12);
  EXPECT_EQ(object.Call("SaveAs", {Variant("c.docx"), EmptyParam()}).toInt32(), -1);
  // A name given settles the argument, even when its value is omitted.
  EXPECT_EQ(
      object.CallNamed("SaveAs", {{"FileName", Variant("d.docx")}, {"FileFormat", EmptyParam()}})
          .toInt32(),
      -1);
  std::string message;
  EXPECT_EQ(CodeOf([&] { object.Call("SaveAs", {EmptyParam()}); }, &message), kBadParamCount);
  EXPECT_EQ(message, "Argument not optional: FileName");
}

TEST_F(MemberTableTest, WhatACallGetsWrongHasOneCodeAndText) {
  struct Case {
    const char* what;
    std::function<void()> call;
    uint32_t code;
    const char* message;
  };
  const Case cases[] = {
      {"an unknown member", [&] { object.Get("Paragraphs"); }, kUnknownName,
       "Unknown name: Sample has no member Paragraphs"},
      {"a put of a member that cannot be set", [&] { object.Put("Name", Variant("x")); },
       kUnknownName, "Unknown name: Sample has no member Name that can be set"},
      {"a get of a member that can only be set", [&] { object.Get("Grow"); }, kUnknownName,
       "Unknown name: Sample has no member Grow"},
      {"a missing argument", [&] { object.Call("SaveAs"); }, kBadParamCount,
       "Argument not optional: FileName"},
      {"too many arguments",
       [&] {
         object.Call("SaveAs", {Variant("a"), Variant(1), Variant(2)});
       },
       kBadParamCount, "Wrong number of arguments: SaveAs takes at most 2"},
      {"arguments to a property",
       [&] {
         CallArgs args;
         args.positional = {Variant(1)};
         sample->Invoke("Name", CallKind::Get, args);
       },
       kBadParamCount, "Wrong number of arguments: Name takes none"},
      {"a put without its value",
       [&] {
         CallArgs none;
         sample->Invoke("Size", CallKind::Put, none);
       },
       kBadParamCount, "Argument not optional"},
      {"a value of the wrong type", [&] { object.Put("Size", Variant("twelve")); }, kTypeMismatch,
       "Type mismatch: Could not convert variant of type (String) into type (Integer)"},
      {"the provider's own error", [&] { object.Call("Fail", {Variant("automation")}); },
       0x800A1234u, "as the provider says"},
      {"an error of a layer below", [&] { object.Call("Fail", {Variant("layer")}); }, kException,
       "the document layer's message"},
  };
  for (const Case& c : cases) {
    std::string message;
    EXPECT_EQ(CodeOf(c.call, &message), c.code) << c.what;
    EXPECT_EQ(message, c.message) << c.what;
  }
  EXPECT_EQ(sample->size, 10);  // the failed put changed nothing
}

class Twice : public MemberDispatch<Twice> {
 protected:
  const Table& Members() const override {
    static const Table table = Table("Twice")
                                   .Property("Name", [](Twice&) { return Variant(); })
                                   .Method("NAME", 0, [](Twice&) { return Variant(); });
    return table;
  }
};

TEST(MemberTable, ANameDeclaredTwiceInAnyCaseIsRefused) {
  Variant twice(std::make_shared<Twice>());
  EXPECT_THROW(twice.Get("Name"), std::logic_error);
}

}  // namespace
}  // namespace plenwick::automation
