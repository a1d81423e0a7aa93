/*
 * Parses and formats decimal integers. TryStrToInt accumulates digits in 64 bits and checks the
 * range only after applying the sign. StrToInt turns a failed parse into EConvertError.
 * IntToStrGrouped puts a separator before every group of three digits, counted from the right.
 */
#include "platform/convert.h"

#include "platform/errors.h"

namespace platform {

std::optional<int32_t> TryStrToInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // The limit is 2^31, the magnitude of INT32_MIN, so "-2147483648" passes; stopping early also
    // keeps a long digit run from overflowing the 64-bit accumulator.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

int32_t StrToInt(const std::string& text) {
  if (auto v = TryStrToInt(text)) return *v;
  throw EConvertError("'" + text + "' is not a valid integer value");
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string IntToStrGrouped(int64_t value, char separator) {
  const std::string digits = std::to_string(value);
  const size_t first = digits[0] == '-' ? 1 : 0;
  std::string out = digits.substr(0, first);
  for (size_t i = first; i < digits.size(); ++i) {
    // Groups are counted from the end. For -1234567 the digits string has size 8 and first is 1,
    // so separators fall before i=2 and i=5, giving "-1 234 567".
    if (i > first && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

}  // namespace platform
