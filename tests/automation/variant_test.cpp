#include <gtest/gtest.h>

#include "automation/automation_error.h"
#include "automation/dispatch.h"
#include "automation/provider_registry.h"
#include "automation/variant.h"

namespace plenwick::automation {
namespace {

TEST(Variant, CarriesTheTypesTheEngineUses) {
  EXPECT_EQ(Variant().describe(), "empty");
  EXPECT_EQ(Variant::Boolean(true).describe(), "bool:-1");
  EXPECT_EQ(Variant::Boolean(false).describe(), "bool:0");
  EXPECT_EQ(Variant(int32_t{2}).describe(), "int:2");
  EXPECT_EQ(Variant(10.5f).asRef().describe(), "single:10.5&");
  EXPECT_EQ(Variant(8.0).describe(), "double:8");
  EXPECT_EQ(Variant("x").asRef().describe(), "str:\"x\"&");
  EXPECT_EQ(EmptyParam().describe(), "error:0x80020004&");
  EXPECT_EQ(EmptyParam().errorCode(), kParamNotFound);
}

TEST(Variant, ConvertsCountsToInt32) {
  struct Case {
    Variant value;
    int32_t expected;
  };
  const Case cases[] = {
      {Variant(int32_t{42}), 42}, {Variant(2.5), 2},        {Variant(3.5), 4},
      {Variant(-1.5f), -2},       {Variant("17"), 17},      {Variant(" 12 "), 12},
      {Variant(), 0},             {Variant::Boolean(true), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.toInt32(), c.expected) << c.value.describe();
}

TEST(Variant, RefusesValuesThatAreNotCounts) {
  for (const Variant& bad : {Variant("twelve"), Variant(""), Variant(1e12), EmptyParam()}) {
    EXPECT_THROW(bad.toInt32(), VariantError) << bad.describe();
  }
}

TEST(Variant, CallOnANonObjectNamesTheMember) {
  try {
    Variant(int32_t{1}).Get("Documents");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.member(), "Documents");
    EXPECT_NE(std::string(e.what()).find("Documents"), std::string::npos);
  }
}

class Stub : public Dispatch {
 public:
  Variant Invoke(const std::string&, CallKind, CallArgs&) override { return Variant(); }
};

TEST(ProviderRegistry, AsksProvidersInOrderOfPreference) {
  const std::string id = "Test.Registry";
  RegisterProvider(id, "low", 1, [] { return Variant(std::make_shared<Stub>()); });
  RegisterProvider(id, "high", 9, []() -> Variant { throw std::runtime_error("not installed"); });
  std::string used;
  EXPECT_TRUE(CreateOleObject(id, &used).isObject());
  EXPECT_EQ(used, "low");
  ASSERT_EQ(ProvidersFor(id).size(), 2u);
  EXPECT_EQ(ProvidersFor(id)[0].name, "high");

  UnregisterProvider(id, "low");
  try {
    CreateOleObject(id);
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_NE(std::string(e.what()).find("high: not installed"), std::string::npos) << e.what();
  }
  UnregisterProvider(id, "high");
}

TEST(ProviderRegistry, UnknownIdentifierIsAClearError) {
  try {
    CreateOleObject("No.Such.Application");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_NE(std::string(e.what()).find("\"No.Such.Application\""), std::string::npos);
  }
}

}  // namespace
}  // namespace plenwick::automation
