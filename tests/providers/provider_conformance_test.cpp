// Every provider's objects fail a call that asks for what they do not have with the same
// code and text: the built-in engine, the Word 97-2003 reader and LibreOffice (where it is
// built and installed). Only the reader answers an unknown member differently: it hands
// the call on to a provider that writes (kNeedsEditingProvider).

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "automation/automation_error.h"
#include "office/libreoffice_provider.h"
#include "wordml/msdoc/word97_reader.h"
#include "wordml/surface/word_objects.h"

namespace plenwick::testing {
namespace {

using automation::AutomationError;
using automation::Variant;

struct Provider {
  const char* name;
  std::function<Variant()> create;
  uint32_t unknownCode;
};

std::string NameOf(const ::testing::TestParamInfo<Provider>& info) { return info.param.name; }
void PrintTo(const Provider& provider, std::ostream* out) { *out << provider.name; }

class ProviderConformance : public ::testing::TestWithParam<Provider> {
 protected:
  void SetUp() override {
    try {
      app = GetParam().create();
    } catch (const AutomationError& e) {
      GTEST_SKIP() << GetParam().name << ": " << e.what();
    }
  }

  struct Failure {
    uint32_t code = 0;
    std::string message;
  };
  static Failure FailureOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const AutomationError& e) {
      return {e.code(), e.what()};
    }
    ADD_FAILURE() << "no error";
    return {};
  }

  Variant app;
};

TEST_P(ProviderConformance, MembersAreFoundInAnyCase) {
  EXPECT_EQ(app.Get("DOCUMENTS").Get("count").toInt32(), 0);
  EXPECT_EQ(app.Get("documents").Get("Count").toInt32(), 0);
}

TEST_P(ProviderConformance, UnknownMember) {
  const Failure failure = FailureOf([&] { app.Get("NoSuchMember"); });
  EXPECT_EQ(failure.code, GetParam().unknownCode);
  if (GetParam().unknownCode == automation::kUnknownName) {
    EXPECT_EQ(failure.message, "Unknown name: Application has no member NoSuchMember");
  }
}

TEST_P(ProviderConformance, WrongArgumentsAndTypes) {
  const Variant documents = app.Get("Documents");
  struct Case {
    const char* what;
    std::function<void()> call;
    uint32_t code;
    const char* message;
  };
  const Case cases[] = {
      {"a missing argument", [&] { documents.Call("Open"); }, automation::kBadParamCount,
       "Argument not optional: FileName"},
      {"too many arguments", [&] { documents.Call("Count", {Variant(1)}); },
       automation::kBadParamCount, "Wrong number of arguments: Count takes none"},
      {"a value of the wrong type", [&] { documents.Call("Open", {app}); },
       automation::kTypeMismatch,
       "Type mismatch: Could not convert variant of type (Dispatch) into type (String)"},
  };
  for (const Case& c : cases) {
    const Failure failure = FailureOf(c.call);
    EXPECT_EQ(failure.code, c.code) << c.what;
    EXPECT_EQ(failure.message, c.message) << c.what;
  }
  EXPECT_EQ(documents.Get("Count").toInt32(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Providers, ProviderConformance,
    ::testing::Values(Provider{"BuiltInEngine", [] { return wordml::MakeApplication(); },
                               automation::kUnknownName},
                      Provider{"Word97Reader",
                               [] { return wordml::msdoc::CreateWord97ReaderApplication(); },
                               automation::kNeedsEditingProvider},
                      Provider{"LibreOffice", [] { return office::CreateLibreOfficeApplication(); },
                               automation::kUnknownName}),
    NameOf);

}  // namespace
}  // namespace plenwick::testing
