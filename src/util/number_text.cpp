#include "util/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace plenwick::util {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the shape of the number and gives it back with "." as separator, so that the
// conversion does not depend on the C locale (which the GUI sets from the system).
std::optional<std::string> Normalized(const std::string& text, char separator) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return std::nullopt;
  const size_t end = text.find_last_not_of(" \t") + 1;
  std::string out;
  size_t i = begin;
  if (text[i] == '+' || text[i] == '-') {
    if (text[i] == '-') out += '-';
    ++i;
  }
  size_t digits = 0;
  for (; i < end && IsDigit(text[i]); ++i, ++digits) out += text[i];
  if (i < end && text[i] == separator) {
    out += '.';
    for (++i; i < end && IsDigit(text[i]); ++i, ++digits) out += text[i];
  }
  if (digits == 0) return std::nullopt;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    out += 'e';
    ++i;
    if (i < end && (text[i] == '+' || text[i] == '-')) out += text[i++];
    size_t exponentDigits = 0;
    for (; i < end && IsDigit(text[i]); ++i, ++exponentDigits) out += text[i];
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != end) return std::nullopt;
  return out;
}

}  // namespace

std::string FloatToText(double value, char decimalSeparator) {
  if (value == 0.0 || !std::isfinite(value)) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    return "0";
  }
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, result.ptr);
  // "1e+15" -> "1E15", "1e-05" -> "1E-5".
  const auto e = text.find('e');
  if (e != std::string::npos) {
    std::string mantissa = text.substr(0, e);
    const bool negative = text[e + 1] == '-';
    std::string exponent = text.substr(e + 2);
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    text = mantissa + "E" + (negative ? "-" : "") + exponent;
  }
  const auto dot = text.find('.');
  if (dot != std::string::npos) text[dot] = decimalSeparator;
  return text;
}

std::optional<float> TryTextToSingle(const std::string& text, char decimalSeparator) {
  const auto normalized = Normalized(text, decimalSeparator);
  if (!normalized) return std::nullopt;
  double value = 0;
  const auto result =
      std::from_chars(normalized->data(), normalized->data() + normalized->size(), value);
  if (result.ec != std::errc() || !std::isfinite(value) ||
      std::fabs(value) > std::numeric_limits<float>::max()) {
    return std::nullopt;
  }
  return static_cast<float>(value);
}

float TextToSingle(const std::string& text, char decimalSeparator) {
  const auto value = TryTextToSingle(text, decimalSeparator);
  if (!value) throw ConversionError(text);
  return *value;
}

int RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMax = std::numeric_limits<int>::max();
  constexpr double kMin = std::numeric_limits<int>::min();
  if (value >= kMax) return std::numeric_limits<int>::max();
  if (value <= kMin) return std::numeric_limits<int>::min();
  // Round to nearest with ties to even, independent of the current rounding mode.
  const double floor = std::floor(value);
  const double diff = value - floor;
  double rounded = floor;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1;
  return static_cast<int>(rounded);
}

}  // namespace plenwick::util
