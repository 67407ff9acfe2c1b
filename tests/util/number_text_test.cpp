// Numbers as the task editors show and read them.

#include <gtest/gtest.h>

#include "util/number_text.h"

namespace plenwick::util {
namespace {

TEST(FloatToTextTest, FifteenSignificantDigitsWithoutTrailingZeros) {
  const struct {
    double value;
    char separator;
    const char* text;
  } cases[] = {
      {8.0, '.', "8"},
      {10.5, '.', "10.5"},
      {10.5, ',', "10,5"},
      {static_cast<double>(8.3f), '.', "8.30000019073486"},
      {static_cast<double>(10.1f), ',', "10,1000003814697"},
      {0.0, '.', "0"},
      {-0.0, '.', "0"},
      {-12.25, '.', "-12.25"},
      {1638.0, '.', "1638"},
      {0.0001, '.', "0.0001"},
      {0.00001, '.', "1E-5"},
      {1e14, '.', "100000000000000"},
      {1e15, '.', "1E15"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value, c.separator), c.text) << c.value;
}

TEST(TextToSingleTest, AcceptsDecimalNumbers) {
  const struct {
    const char* text;
    char separator;
    float value;
  } cases[] = {
      {"10.5", '.', 10.5f}, {"10,5", ',', 10.5f}, {" 12 ", '.', 12.0f}, {"-3", '.', -3.0f},
      {"+7.", '.', 7.0f},   {".5", '.', 0.5f},    {"1e1", '.', 10.0f},  {"2.5E-1", '.', 0.25f},
      {"8.3", '.', 8.3f},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToSingle(c.text, c.separator), c.value) << c.text;
}

TEST(TextToSingleTest, RejectsWithTheUsersMessage) {
  for (const char* text : {"", " ", "a", "1a", "10,5", "1.2.3", "e5", "1e", "-", ".", "1 000",
                           "inf", "nan", "1e39", "0x10"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(TryTextToSingle(text, '.'));
    try {
      TextToSingle(text, '.');
      ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
}

TEST(TextToSingleTest, ShownTextReadsBackToTheSameSingle) {
  for (float value : {8.3f, 10.5f, 13.0f, 0.1f, 72.7f, 1638.0f}) {
    EXPECT_EQ(TextToSingle(FloatToText(value, ','), ','), value);
  }
}

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value;
    int rounded;
  } cases[] = {{0.0, 0},   {0.5, 0},   {1.5, 2},   {2.5, 2},     {3.5, 4},    {10.4, 10},
               {10.6, 11}, {-0.5, 0},  {-1.5, -2}, {-2.5, -2},   {12.0, 12},  {1e12, 2147483647},
               {-1e12, -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

}  // namespace
}  // namespace plenwick::util
