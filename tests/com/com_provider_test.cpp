// How the program comes to Word: the provider's registration, its place before the
// built-in engine, the fallback when Word cannot be created, the apartment's thread.

#include <gtest/gtest.h>

#include <thread>

#include "automation/automation_error.h"
#include "automation/provider_registry.h"
#include "com/com_provider.h"
#include "fake_registration.h"
#include "fake_word.h"
#include "recording_word.h"

namespace plenwick::testing {
namespace {

using automation::CreateOleObject;
using automation::ProvidersFor;

TEST(ComProvider, RegistersMicrosoftWordAboveTheBuiltInEngineOnce) {
  ASSERT_TRUE(com::RegisterComProvider());
  ASSERT_TRUE(com::RegisterComProvider());
  const auto providers = ProvidersFor("Word.Application");
  ASSERT_EQ(providers.size(), 1u);
  EXPECT_EQ(providers[0].name, "Microsoft Word");
  EXPECT_GT(providers[0].priority, 0);
  com::UnregisterComProvider();
  EXPECT_TRUE(ProvidersFor("Word.Application").empty());
}

// The program's choice between real Word and the built-in engine, with the fake standing
// in for Word. Only in Wine's private prefix may the fake take Word's own ProgID.
class WordChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fakeword::RunningUnderWine()) GTEST_SKIP() << "would shadow a real Word";
    CLSID clsid;
    if (SUCCEEDED(CLSIDFromProgID(L"Word.Application", &clsid))) {
      GTEST_SKIP() << "this prefix has a Word.Application";
    }
    ASSERT_TRUE(com::RegisterComProvider());
    automation::RegisterProvider("Word.Application", "built-in engine", 0,
                                 [this] { return builtIn.Application(); });
  }
  void TearDown() override {
    automation::UnregisterProvider("Word.Application", "built-in engine");
    com::UnregisterComProvider();
  }
  RecordingWord builtIn;
};

TEST_F(WordChoice, WithoutWordTheBuiltInEngineServes) {
  std::string provider;
  EXPECT_TRUE(CreateOleObject("Word.Application", &provider).isObject());
  EXPECT_EQ(provider, "built-in engine");

  automation::UnregisterProvider("Word.Application", "built-in engine");
  try {
    CreateOleObject("Word.Application");
    ADD_FAILURE() << "created without any provider able to";
  } catch (const automation::AutomationError& e) {
    EXPECT_NE(std::string(e.what()).find("Microsoft Word: "), std::string::npos) << e.what();
  }
}

TEST_F(WordChoice, WordIsPreferredWhenItCanBeCreated) {
  fakeword::Registration word(L"Word.Application", fakeword::kInProcClsid);
  ASSERT_TRUE(word.ok());
  std::string provider;
  automation::Variant application = CreateOleObject("Word.Application", &provider);
  EXPECT_EQ(provider, "Microsoft Word");
  EXPECT_TRUE(builtIn.Calls(true).empty());
}

TEST(ComApartment, OnlyTheRegisteringThreadDrivesWord) {
  const char* progId = "Plenwick.FakeWord.InProc";
  ASSERT_TRUE(com::RegisterComProvider(progId));
  std::string error;
  std::thread other([&] {
    try {
      CreateOleObject(progId);
    } catch (const automation::AutomationError& e) {
      error = e.what();
    }
  });
  other.join();
  com::UnregisterComProvider(progId);
  EXPECT_NE(error.find("only from the thread that registered it"), std::string::npos) << error;
}

}  // namespace
}  // namespace plenwick::testing
