#include "util/wipe_secret.h"

#include <gtest/gtest.h>

#include <string>

namespace plenwick::util {
namespace {

TEST(WipeSecret, OverwritesTheBytesAndEmptiesTheText) {
  char buffer[] = "Secret-1";
  WipeBytes(buffer, sizeof buffer - 1);
  EXPECT_EQ(std::string(buffer, sizeof buffer - 1), std::string(sizeof buffer - 1, '\0'));

  std::string password(40, 'x');  // past the short-string buffer: on the heap
  const char* const bytes = password.data();
  WipeSecret(password);
  EXPECT_TRUE(password.empty());
  EXPECT_EQ(password.data(), bytes) << "the buffer is kept, so its bytes are not freed unwiped";
}

}  // namespace
}  // namespace plenwick::util
