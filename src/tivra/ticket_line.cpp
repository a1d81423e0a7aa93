#include "tivra/ticket_line.h"

#include <charconv>

#include "platform/convert.h"

namespace tivra {

std::string SerialPrefix(const std::string& serial, char marker) {
  std::string prefix = serial.substr(0, kSerialWidth);
  prefix.insert(0, kSerialWidth - prefix.size(), '0');
  prefix += marker;
  prefix += "   ";
  return prefix;
}

std::string SerialPrefix(int serial, char marker) {
  std::string prefix;
  AppendSerialPrefix(prefix, serial, marker);
  return prefix;
}

void AppendSerialPrefix(std::string& out, int serial, char marker) {
  // A negative serial keeps its sign and its first digits, as typed text does.
  if (serial < 0) {
    out += SerialPrefix(platform::IntToStr(serial), marker);
    return;
  }
  // The last five digits, zero-filled.
  char prefix[kPrefixLength] = {'0', '0', '0', '0', '0', marker, ' ', ' ', ' '};
  int rest = serial % 100000;
  for (size_t i = kSerialWidth; i-- > 0 && rest > 0; rest /= 10)
    prefix[i] = static_cast<char>('0' + rest % 10);
  out.append(prefix, kPrefixLength);
}

std::string NumbersText(const std::vector<int>& numbers) {
  std::string text;
  text.reserve(numbers.size() * 4);
  AppendNumbersText(text, numbers);
  return text;
}

void AppendNumbersText(std::string& out, std::span<const int> numbers) {
  char digits[16];
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) out += ',';
    const auto end = std::to_chars(digits, digits + sizeof digits, numbers[i]).ptr;
    out.append(digits, end);
  }
}

std::string TicketLine(int serial, char marker, const std::vector<int>& numbers) {
  return SerialPrefix(serial, marker) + NumbersText(numbers);
}

std::string TicketLine(const std::string& serial, char marker, const std::vector<int>& numbers) {
  return SerialPrefix(serial, marker) + NumbersText(numbers);
}

std::string LineNumbersText(const std::string& line) {
  return line.size() > kPrefixLength ? line.substr(kPrefixLength) : std::string();
}

int FindNumbersText(const std::vector<std::string>& lines, std::string_view text) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Compare in place: the tail is line[9..], or empty for a short line.
    const bool equal = line.size() > kPrefixLength
                           ? line.compare(kPrefixLength, std::string::npos, text) == 0
                           : text.empty();
    if (equal) return static_cast<int>(i);
  }
  return -1;
}

bool ContainsNumbersText(const std::vector<std::string>& lines, std::string_view text) {
  return FindNumbersText(lines, text) >= 0;
}

}  // namespace tivra
