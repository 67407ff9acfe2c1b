#pragma once
// Decimal numbers as the task editors show and read them: locale-independent apart
// from the decimal separator, which the caller passes in.

#include <optional>
#include <stdexcept>
#include <string>

namespace plenwick::util {

// Raised for a text that is not a number; the message is the one the user sees.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const std::string& text)
      : std::runtime_error("'" + text + "' is not a valid floating point value") {}
};

// `value` rounded to 15 significant digits, trailing zeros and a trailing separator
// dropped: 8 -> "8", 10.5 -> "10.5", 8.3f -> "8.30000019073486". Very large or small
// magnitudes use an exponent ("1E15", "1E-5").
std::string FloatToText(double value, char decimalSeparator = '.');

// Parses an optionally signed decimal number with an optional exponent, blanks around
// it allowed; no group separators. Raises ConversionError otherwise, and for a value
// outside the range of a single (font sizes are stored as singles).
float TextToSingle(const std::string& text, char decimalSeparator = '.');

// The same without raising: empty when `text` is not such a number.
std::optional<float> TryTextToSingle(const std::string& text, char decimalSeparator = '.');

// `value` rounded to the nearest whole number, halves to the even neighbour; values
// beyond the int range are clamped.
int RoundHalfEven(double value);

}  // namespace plenwick::util
