// Without COM the provider stays out of the way: the other providers serve.

#include <gtest/gtest.h>

#include "automation/provider_registry.h"
#include "com/com_provider.h"

namespace plenwick::testing {
namespace {

TEST(ComProviderUnavailable, RegistersNothing) {
  EXPECT_FALSE(com::RegisterComProvider());
  EXPECT_TRUE(automation::ProvidersFor("Word.Application").empty());
  com::UnregisterComProvider();
}

}  // namespace
}  // namespace plenwick::testing
